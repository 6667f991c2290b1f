// The menu bar: a mid-toned violet bevelled bar. Its inversion (the chosen
// item) is a leaf green of the same middle brightness, so the gold letters
// read on both: their fill against the violet, their dark rim and shadow
// against the green, and the hues stay far from the gold either way.
#include "composedPictures.h"

#include "painting.h"

Picture makeMenuBar() {
  Picture p(176, 23, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 23, {{138, 84, 160}, {120, 70, 146}, {104, 60, 130}, {88, 50, 114}});
  bevel(p, 0, 0, 176, 23, {186, 140, 208}, {40, 20, 56});
  bevel(p, 1, 1, 174, 21, {156, 108, 182}, {66, 36, 86});
  return p;
}
