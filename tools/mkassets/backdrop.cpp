// The backdrop of the text screens: a dusky violet with a faint trail
// of paw prints. Its middle brightness is a compromise the screens force: white
// and yellow text stand on it, and inverted (the level band, the keyboard
// cursor) it turns an olive on which gold letters and a white key still read.
// Its green sits near the middle because the eye weighs green most: white has
// about 5.4:1 on it and 3:1 on its inverse (a plum with little green gave 7:1
// but only 2.3:1 under the cursor).
#include "composedPictures.h"

#include "painting.h"

namespace {

// Where the print has ink the dusk gets a little lighter, so the trail stays
// equally faint from the top of the screen to the bottom.
void liftUnder(Picture& p, const Picture& print, int x, int y) {
  for (int r = 0; r < print.height; ++r)
    for (int c = 0; c < print.width; ++c)
      if (print.at(c, r) != kKey && p.inside(x + c, y + r)) {
        Rgb& under = p.at(x + c, y + r);
        under = Rgb{uint8_t(under.r + 12), uint8_t(under.g + 10), uint8_t(under.b + 16)};
      }
}

}  // namespace

Picture makeBackdrop(const ArtLibrary& library) {
  Picture p(176, 220, Rgb{0, 0, 0});
  // One flat colour: on the 16-bit screen any gentle ramp shows as hard steps.
  fillRect(p, 0, 0, 176, 220, {110, 100, 146});
  const Picture& paw = art(library, "paw");
  // Two trails of prints wandering down the screen, left and right feet alternating.
  for (int trail = 0; trail < 3; ++trail)
    for (int step = 0; step < 12; ++step) {
      int x = 14 + trail * 58 + (step % 2) * 12 + ((step / 2) % 3) * 3;
      int y = 6 + step * 18 + trail * 7;
      liftUnder(p, paw, x, y);
    }
  return p;
}
