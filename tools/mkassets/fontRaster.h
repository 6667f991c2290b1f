// Hard-edged glyph masks from a TrueType font: FreeType draws the outline at
// eight times the size and each target pixel is ink when enough of its 8 x 8
// block is covered. No antialiasing survives, so nothing blends with the key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> on;  // 1 = ink, row-major, top row first
  Mask() = default;
  Mask(int w, int h) : width(w), height(h), on(size_t(w) * h, 0) {}
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * width + x];
  }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) on[size_t(y) * width + x] = 1;
  }
};

// How one glyph is fitted into a box of boxWidth x boxHeight pixels.
struct GlyphFit {
  int boxWidth = 16;
  int boxHeight = 20;
  int baseline = 19;             // row boundary, from the top, that capitals stand on
  double capHeight = 18;         // pixels from baseline to the top of a capital
  double xScale = 1;             // horizontal squeeze applied to every glyph
  double maxInkWidth = 15;       // wider glyphs are squeezed further to fit
  double minInkWidth = 0;        // narrower glyphs are widened to it
  bool standOnBaseline = false;  // round overshoots are pulled in to the capital's rows
  double inkCentre = 7.5;        // column (may be fractional) the ink is centred on
  int threshold = 50;            // percent of a pixel that must be covered
};

struct FontFile;

FontFile* openFont(const std::string& path);
void closeFont(FontFile* font);

// The glyph of a character fitted into its box; glyphs taller than the box are
// shrunk and moved so they fit. Empty for a blank character.
Mask rasterizeGlyph(FontFile* font, uint32_t character, const GlyphFit& fit);

// A line of text at the given capital height, xScale squeeze and extra
// spacing in pixels, cropped to its ink.
Mask rasterizeText(FontFile* font, const std::string& text, double capHeight, double xScale,
                   double spacing, int threshold);
