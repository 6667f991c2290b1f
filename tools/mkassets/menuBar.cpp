// The menu bar: a violet bevelled bar of middle lightness. The game inverts
// the chosen item, which turns it a leaf green of about the same lightness,
// so the gold letters read the same on both: their fill about 2.5:1 against
// either, and their dark rim as well; the hues stay far from the gold either
// way.
#include "composedPictures.h"

#include "painting.h"

Picture makeMenuBar() {
  Picture p(176, 23, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 23, {{176, 124, 202}, {164, 112, 190}, {152, 102, 178}, {140, 92, 166}});
  bevel(p, 0, 0, 176, 23, {214, 180, 232}, {56, 30, 76});
  bevel(p, 1, 1, 174, 21, {192, 150, 216}, {104, 66, 128});
  return p;
}
