// The status panel: a framed dark panel with a glossy energy bar. Every frame
// line runs around the places the game writes to, never through them: the
// labels at x 2 .. 63 on rows 1, 12, 23 and 34 (10 x 10 letters), the bar at
// x 74 .. 174, rows 2 .. 7, the bones at x 73 .. 132, rows 12 .. 21, the poison
// at x 73 .. 82, rows 23 .. 32 and the score at x 73 .. 122, rows 34 .. 43.
#include "composedPictures.h"

#include <algorithm>

#include "painting.h"

namespace {

const Rgb kSunkDark{12, 10, 24}, kSunkLight{120, 110, 168};

// Energy bar: the game shows only its left part as energy runs low, so it
// runs red at the left through orange and yellow to green at the right: low
// energy looks like danger. Ten flat cells, each lit along its top and
// parted from the next by a shaded notch, so it reads as a gauge of cells
// rather than a smear, still light enough that the blackened part stands
// apart. The last cell takes the bar's odd 101st column.
void paintEnergyBar(Picture& p) {
  const Rgb cell[10] = {{232, 56, 40},  {240, 90, 40},  {247, 122, 40}, {251, 154, 40},
                        {255, 186, 41}, {255, 211, 41}, {224, 219, 41}, {184, 223, 49},
                        {140, 223, 57}, {90, 215, 66}};
  for (int x = 74; x <= 174; ++x) {
    const int i = std::min((x - 74) / 10, 9);
    const bool notch = (x - 74) % 10 == 9 && x < 174;
    for (int y = 2; y <= 7; ++y) {
      Rgb c = y == 2 ? mix(cell[i], Rgb{255, 255, 255}, 110) : cell[i];
      if (notch) c = mix(c, Rgb{40, 0, 24}, 64);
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
  // The maze's bricks end just above: a dim line and a dark one under it
  // part them from the panel instead of a lit edge butting into them.
  for (int x = 0; x < 176; ++x) p.at(x, 0) = {74, 64, 112}, p.at(x, 1) = {16, 12, 32};
  return p;
}
