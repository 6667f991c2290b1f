// Lines of text in both fonts, drawn with the game's text rules (RGB565
// colours, the key, the big font's shadow), for the contact sheet's font rows.
// The screens themselves come from the game: the headless runner's screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builtAssets.h"

// An RGB565 frame with the game's text operations.
struct TextFrame {
  int width, height;
  std::vector<uint16_t> px;
  const BuiltAssets& built;
  explicit TextFrame(const BuiltAssets& b, int w = 176, int h = 220)
      : width(w), height(h), px(size_t(w) * h, 0), built(b) {}

  void bigText(const std::string& text, int cellW, int cellH, int x, int y);
  void smallText(const std::string& text, int x, int y, uint16_t colour);
  Picture picture() const;
};

// One line of big text at a cell size on a strip of the given background colour.
Picture bigTextStrip(const BuiltAssets& built, const std::string& text, int cellW, int cellH,
                     Rgb ground);
// One line of small text in colour on a strip of the given background colour.
Picture smallTextStrip(const BuiltAssets& built, const std::string& text, uint16_t colour,
                       Rgb ground);
