// Painting helpers for the composed pictures: dithered gradients, bevels and
// lettering from masks. Ordered dithering keeps each picture within 256 colours.
#pragma once

#include <vector>

#include "fontRaster.h"
#include "picture.h"

// Colour of a smooth ramp through stops at position t (0 .. 1024), dithered
// with a 4 x 4 ordered pattern at pixel (x, y) between neighbouring stops.
Rgb ditheredRamp(const std::vector<Rgb>& stops, int t, int x, int y);

// Fills rows y0 .. y1 - 1 of columns x0 .. x1 - 1 with a vertical ramp.
void verticalRamp(Picture& p, int x0, int y0, int x1, int y1, const std::vector<Rgb>& stops);

// The same ramp with one exact colour per row, for short pictures that can
// afford a colour a row.
void rowRamp(Picture& p, int x0, int y0, int x1, int y1, const std::vector<Rgb>& stops);

// A raised frame: light on the top and left edges, dark on the bottom and right.
void bevel(Picture& p, int x, int y, int w, int h, Rgb light, Rgb dark);

// Letters from a mask: a shadow offset by (shadowDx, shadowDy), a rim of
// rimWidth pixels, and a fill ramp from the top of the ink to the bottom.
struct Lettering {
  std::vector<Rgb> fill;
  Rgb rim;
  Rgb shadow;
  int rimWidth = 1;
  int shadowDx = 2, shadowDy = 2;
  bool dithered = true;  // false: flat bands, one per stop
};
void drawLettering(Picture& p, const Mask& mask, int x, int y, const Lettering& style);

// Fixed-seed pseudo-random numbers for scattering details.
struct Scatter {
  unsigned state;
  explicit Scatter(unsigned seed) : state(seed) {}
  int next(int n) {
    state = state * 1103515245u + 12345u;
    return int((state >> 16) % unsigned(n));
  }
};
