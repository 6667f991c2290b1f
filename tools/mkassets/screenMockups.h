// The game's screens recomposed from the built assets with the game's own
// drawing rules (RGB565 colours, key, shadowed big font), so the contact sheet
// shows the art as the player will see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builtAssets.h"

// A 176 x 220 (or any size) RGB565 frame with the game's drawing operations.
struct MockFrame {
  int width, height;
  std::vector<uint16_t> px;
  const BuiltAssets& built;
  explicit MockFrame(const BuiltAssets& b, int w = 176, int h = 220)
      : width(w), height(h), px(size_t(w) * h, 0), built(b) {}

  void bar(const std::string& image, int top, bool inverted = false);
  void sprite(const std::string& image, int x, int y, bool mirrored = false, int step = 1);
  void bigText(const std::string& text, int cellW, int cellH, int x, int y);
  void smallText(const std::string& text, int x, int y, uint16_t colour);
  Picture picture() const;
};

Picture mockMenu(const BuiltAssets& built);
Picture mockPlay(const BuiltAssets& built);
Picture mockMap(const BuiltAssets& built);
Picture mockHelpKey(const BuiltAssets& built);
Picture mockHelpRules(const BuiltAssets& built);
Picture mockHighScores(const BuiltAssets& built);
Picture mockLevelSelect(const BuiltAssets& built);
Picture mockWellDone(const BuiltAssets& built);
Picture mockNameEntry(const BuiltAssets& built);

// One line of big text at a cell size on a strip of the given background colour.
Picture bigTextStrip(const BuiltAssets& built, const std::string& text, int cellW, int cellH, Rgb ground);
// One line of small text in colour on a strip of the given background colour.
Picture smallTextStrip(const BuiltAssets& built, const std::string& text, uint16_t colour, Rgb ground);
