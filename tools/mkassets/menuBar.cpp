// The menu bar: a deep blue bevelled bar; inverted it turns a pale gold.
#include "composedPictures.h"

#include "painting.h"

Picture makeMenuBar() {
  Picture p(176, 23, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 23, {{78, 92, 164}, {58, 68, 136}, {40, 46, 104}, {30, 34, 82}});
  bevel(p, 0, 0, 176, 23, {150, 166, 228}, {12, 14, 40});
  bevel(p, 1, 1, 174, 21, {102, 118, 192}, {22, 24, 60});
  return p;
}
