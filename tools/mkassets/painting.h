// Painting helpers for the composed pictures: smooth gradients, bevels and
// lettering from masks. Ramps snap to the screen's colours, so each picture
// stays within 256 colours without dithering.
#pragma once

#include <vector>

#include "fontRaster.h"
#include "picture.h"

// Colour of a smooth ramp through stops at position t (0 .. 1024), without
// dithering: snapped to the nearest colour the game's 16-bit screen shows, so
// a ramp turns into flat bands of few colours instead of a checkerboard.
Rgb smoothRamp(const std::vector<Rgb>& stops, int t);

// Fills rows y0 .. y1 - 1 of columns x0 .. x1 - 1 with a vertical ramp, one
// flat colour per row.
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
