// The status panel: a framed dark panel with a glossy energy bar. Every frame
// line runs around the places the game writes to, never through them: the
// labels at x 2 .. 63 on rows 1, 12, 23 and 34 (10 x 10 letters), the bar at
// x 74 .. 174, rows 2 .. 7, the bones at x 73 .. 132, rows 12 .. 21, the poison
// at x 73 .. 82, rows 23 .. 32 and the score at x 73 .. 122, rows 34 .. 43.
#include "composedPictures.h"

#include "painting.h"

namespace {

const Rgb kSunkDark{12, 10, 24}, kSunkLight{120, 110, 168};

// Energy bar: the game shows only its left part as energy runs low, so it
// runs red at the left through orange and yellow to green at the right: low
// energy looks like danger. A gloss along the top, and a shaded notch every
// ten columns, so it reads as a gauge of cells rather than a smear, still
// light enough that the blackened part stands apart.
void paintEnergyBar(Picture& p) {
  const std::vector<Rgb> hue = {
      {240, 72, 48}, {246, 140, 36}, {250, 214, 40}, {170, 222, 44}, {70, 210, 70}};
  for (int x = 74; x <= 174; ++x) {
    // Two columns a colour, so the longer ramp stays within the file's 256.
    Rgb base = smoothRamp(hue, (x - 74) / 2 * 2 * 1024 / 100);
    for (int y = 2; y <= 7; ++y) {
      Rgb c = base;
      if (y == 2)
        c = mix(c, Rgb{255, 255, 255}, 150);
      else if (y == 3)
        c = mix(c, Rgb{255, 255, 255}, 60);
      else if (y == 7)
        c = mix(c, Rgb{0, 40, 0}, 90);
      if ((x - 74) % 10 == 9 && y >= 3 && y <= 6) c = mix(c, Rgb{40, 0, 24}, 64);
      p.at(x, y) = c;
    }
  }
}

// A slot sunk into the panel, one pixel outside the rectangle x0..x1, y0..y1.
void sunkSlot(Picture& p, int x0, int y0, int x1, int y1, Rgb floor) {
  fillRect(p, x0, y0, x1 - x0 + 1, y1 - y0 + 1, floor);
  bevel(p, x0 - 1, y0 - 1, x1 - x0 + 3, y1 - y0 + 3, kSunkDark, kSunkLight);
}

}  // namespace

Picture makeStatusPanel() {
  Picture p(176, 44, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 44, {{52, 46, 78}, {38, 34, 60}, {28, 26, 46}});
  bevel(p, 0, 0, 176, 44, {122, 112, 170}, {10, 8, 20});
  // The bar's slot, sunk into the panel.
  bevel(p, 73, 1, 103, 8, kSunkDark, kSunkLight);
  paintEnergyBar(p);
  // Slots behind the bones and the poison; the score stands on the panel.
  sunkSlot(p, 73, 12, 132, 21, {24, 20, 36});
  sunkSlot(p, 73, 23, 82, 32, {24, 20, 36});
  // A groove between the labels and their values, from the top edge to the bottom one.
  for (int y = 1; y <= 42; ++y) {
    p.at(67, y) = {20, 18, 34};
    p.at(68, y) = {76, 68, 112};
  }
  return p;
}
