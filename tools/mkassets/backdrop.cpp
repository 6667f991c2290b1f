// The backdrop of the text screens: a dusky gradient with a faint trail of paw prints.
#include "composedPictures.h"

#include "painting.h"

Picture makeBackdrop(const ArtLibrary& library) {
  Picture p(176, 220, Rgb{0, 0, 0});
  verticalRamp(p, 0, 0, 176, 220, {{40, 34, 74}, {32, 30, 64}, {26, 26, 52}, {20, 22, 42}});
  const Picture& paw = art(library, "paw");
  // Two trails of prints wandering down the screen, left and right feet alternating.
  for (int trail = 0; trail < 3; ++trail)
    for (int step = 0; step < 12; ++step) {
      int x = 14 + trail * 58 + (step % 2) * 12 + ((step / 2) % 3) * 3;
      int y = 6 + step * 18 + trail * 7;
      paste(p, paw, x, y);
    }
  return p;
}
