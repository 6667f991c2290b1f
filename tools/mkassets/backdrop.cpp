// The backdrop of the text screens: a dusky violet, a shade lighter at the
// top, with trails of paw prints and a few faint bones. Its middle brightness
// is a compromise the screens force: white and yellow text stand on it, and
// inverted (the level band, the keyboard cursor) it turns an olive on which
// gold letters and a white key still read. Its green sits near the middle
// because the eye weighs green most: white has about 5.4:1 on it and 3:1 on
// its inverse (a plum with little green gave 7:1 but only 2.3:1 under the
// cursor).
#include "composedPictures.h"

#include <algorithm>
#include <cstdlib>

#include "painting.h"

namespace {

// The best score of the table takes a random colour every frame, whose red
// never passes half: on the dusk only about a fifth of those reach 3:1, on
// this deep plaque well over half. Its letters ink rows 20 .. 31; the titles
// above end on row 17 and their shadow on 18, so the plaque's lit edge is row
// 19. Its last five rows ramp back to the dusk instead of ending on a dark
// line: under the level select's inverting LEVEL 1 band (from row 25) that
// turns into one lit bevel fading into the olive, not a bright seam. The
// notched ends make it a banner on the screens that leave it empty.
constexpr int kPlaqueTop = 19, kPlaqueBottom = 33, kPlaqueRampRows = 5, kNotchDepth = 5;
const Rgb kPlaque{32, 28, 56}, kPlaqueLight{140, 128, 180};

// The name keyboard's keys (and the help pages' running text) sit here: no
// prints or bones under them.
constexpr int kQuietTop = 76, kQuietBottom = 186;

// Where the shape has ink the dusk gets a little lighter, so the marks stay
// equally faint from the top of the screen to the bottom.
void liftUnder(Picture& p, const Picture& shape, int x, int y, int amount) {
  for (int r = 0; r < shape.height; ++r)
    for (int c = 0; c < shape.width; ++c)
      if (shape.at(c, r) != kKey && p.inside(x + c, y + r)) {
        Rgb& under = p.at(x + c, y + r);
        under = Rgb{uint8_t(under.r + amount), uint8_t(under.g + amount * 5 / 6),
                    uint8_t(under.b + amount * 4 / 3)};
      }
}

// True when a mark at rows y .. y + height - 1 stays off the plaque and out of
// the quiet area.
bool clearOfText(int y, int height) {
  bool onPlaque = y <= kPlaqueBottom + 1 && y + height >= kPlaqueTop - 1;
  bool inQuiet = y <= kQuietBottom && y + height >= kQuietTop;
  return !onPlaque && !inQuiet;
}

// A swallowtail: the V cut into each end, deepest on the middle row.
bool inNotch(int x, int y) {
  int fromEdge = std::min(x, 175 - x);
  int middle = (kPlaqueTop + kPlaqueBottom) / 2;
  return fromEdge < kNotchDepth && std::abs(y - middle) < kNotchDepth - fromEdge;
}

void paintPlaque(Picture& p) {
  const int rampTop = kPlaqueBottom - kPlaqueRampRows + 1;
  for (int y = kPlaqueTop; y <= kPlaqueBottom; ++y) {
    // The dusk is one flat colour a row, so column 0 stands for the row.
    const Rgb dusk = p.at(0, y);
    const int t = y < rampTop ? 0 : (y - rampTop + 1) * 1024 / (kPlaqueRampRows + 1);
    const Rgb colour = y == kPlaqueTop ? kPlaqueLight : smoothRamp({kPlaque, dusk}, t);
    for (int x = 0; x < 176; ++x)
      if (!inNotch(x, y)) p.at(x, y) = colour;
  }
}

}  // namespace

Picture makeBackdrop(const ArtLibrary& library) {
  Picture p(176, 220, Rgb{0, 0, 0});
  // Flat rows snapped to the screen's colours: a ramp this gentle shows as a
  // few wide bands, never a dither.
  rowRamp(p, 0, 0, 176, 220, {{118, 106, 154}, {110, 100, 146}, {100, 92, 134}});
  paintPlaque(p);
  const Picture& paw = art(library, "paw");
  const Picture& bone = art(library, "bone");
  // Three trails of prints wandering down the screen, left and right feet alternating.
  for (int trail = 0; trail < 3; ++trail)
    for (int step = 0; step < 12; ++step) {
      int x = 12 + trail * 58 + (step % 2) * 13 + ((step / 2) % 3) * 3;
      int y = 4 + step * 18 + trail * 7;
      if (clearOfText(y, paw.height)) liftUnder(p, paw, x, y, 14);
    }
  // A few bones between the trails.
  const int bones[][2] = {{44, 48}, {132, 58}, {20, 196}, {104, 204}, {150, 192}};
  for (const auto& b : bones)
    if (clearOfText(b[1], bone.height)) liftUnder(p, bone, b[0], b[1], 10);
  return p;
}
