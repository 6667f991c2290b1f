// The menu bar: a dark plum bevelled bar, the gold letters bright on it. The
// game inverts the chosen item, which turns it a pale mint, the lightest
// thing on the menu, so the choice stands out at once, and far lighter than
// the lawn just above (a mid-toned bar inverted to a green of the lawn's own
// lightness and merged into it); on the mint the letters keep their dark rim.
#include "composedPictures.h"

#include "painting.h"

Picture makeMenuBar() {
  Picture p(176, 23, Rgb{0, 0, 0});
  rowRamp(p, 0, 0, 176, 23, {{78, 46, 110}, {70, 40, 102}, {58, 32, 88}, {46, 22, 72}});
  bevel(p, 0, 0, 176, 23, {122, 90, 154}, {24, 10, 40});
  bevel(p, 1, 1, 174, 21, {96, 64, 128}, {36, 18, 56});
  return p;
}
