// The backdrop of the text screens: an evening sky, deep at the top and
// easing down into a dusky violet, over a strip of lawn, with
// trails of paw prints and a few faint bones. The dusk's middle brightness is
// a compromise the screens force: white and yellow text stand on it, and
// inverted (the level band, the keyboard cursor) it turns an olive on which
// gold letters and a white key still read. Its green sits near the middle
// because the eye weighs green most: white has about 4.6:1 on it and 3.4:1 on
// its inverse (a plum with little green gave 7:1 but only 2.3:1 under the
// cursor; no colour gives white more than 4:1 on both).
#include "composedPictures.h"

#include <algorithm>

#include "colourKey.h"
#include "painting.h"

namespace {

// A colour from the screen's own 5-6-5 levels.
Rgb screenColour(int r5, int g6, int b5) { return fromRgb565(uint16_t(r5 << 11 | g6 << 5 | b5)); }

// The sky stays at its deepest down to the row under the titles' first
// lines, where the high-score table's best row takes a random colour every
// frame (its cells are rows 18 .. 33): on this deep ground most of those
// colours read. Below, it lightens to the dusk in a few wide bands, each two
// screen levels lighter in all three channels together (so none turns bluer
// or greener than the next), their seams softened by two rows of checker
// that mix the bands on both sides, a quarter and then three quarters. The dusk is reached above
// the first text rows. The top has no edge of its own, so no line under the titles looks chosen.
constexpr int kDeepUntil = 33, kBandRows = 7, kBands = 6, kBandLevels = 2, kDitherRows = 2;
constexpr int kDeepR = 2, kDeepG = 4, kDeepB = 7;

Rgb skyBand(int band) {
  const int step = band * kBandLevels;
  return screenColour(kDeepR + step, kDeepG + 2 * step, kDeepB + step);
}

void paintSky(Picture& p) {
  for (int y = 0; y < 220; ++y) {
    const int below = y - kDeepUntil - 1;
    const int band = below < 0 ? 0 : std::min(kBands, below / kBandRows + 1);
    const bool seam = below >= 0 && below / kBandRows < kBands && below % kBandRows < kDitherRows;
    for (int x = 0; x < 176; ++x) {
      // A quarter of the seam's first row takes the new band, three quarters
      // of its second, on a checker that shifts each row.
      const bool newer = below % kBandRows == 0 ? (x + y) % 4 == 0 : (x + y) % 4 != 2;
      p.at(x, y) = skyBand(seam && !newer ? band - 1 : band);
    }
  }
}

// The lawn along the bottom (the bar covers the screen from row 197, so it
// shows seven rows there): a rolling edge on rows 190 and 191 with tufts of
// grass, darker than the dusk. The lowest lines of text, the level select's
// LEVEL 9 and the score row under the high-score table, end on rows 196 and
// 192 and read the better on its dark green. Its flowers and bone stand in
// rows 190 .. 196 only outside columns 30 .. 141, where LEVEL 9 stands, so
// none reads as a mark in a line of text.
constexpr int kLawnTop = 190, kLawnBottom = 219;

int lawnEdge(int x) {
  // A slow wave and a tuft every few columns, from integers alone.
  int wave = x % 44 < 22 ? 1 : 0;
  int tuft = x * 7 % 11 == 3 ? 1 : 0;
  return kLawnTop + 1 - (wave & tuft);
}

void paintLawn(Picture& p, const ArtLibrary& library) {
  for (int x = 0; x < 176; ++x)
    for (int y = lawnEdge(x); y <= kLawnBottom; ++y) {
      int depth = y - kLawnTop;
      // Its lit rim first, then deeper a level every two rows.
      int shade = y == lawnEdge(x) ? 0 : 1 + (depth < 4 ? depth / 2 : 2);
      p.at(x, y) = screenColour(7 - shade, 28 - 4 * shade, 8 - shade);
    }
  const Picture& yellow = art(library, "flowerYellow");
  const Picture& pink = art(library, "flowerPink");
  const int flowers[][2] = {{5, 190}, {19, 191}, {146, 191}, {170, 190}};
  for (int i = 0; i < 4; ++i) paste(p, i % 2 ? pink : yellow, flowers[i][0], flowers[i][1]);
  paste(p, art(library, "lawnBone"), 152, 192);
}

// Where the shape has ink the sky gets a little lighter, so the marks stay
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

// The name keyboard's keys, the help pages' running text and the score rows
// sit here: no prints or bones under them, nor under the titles or the best
// score's row.
constexpr int kQuietTop = 76, kQuietBottom = 219, kBestRowBottom = 34;

bool clearOfText(int y, int height) {
  bool underTitles = y <= kBestRowBottom;
  bool inQuiet = y <= kQuietBottom && y + height >= kQuietTop;
  return !underTitles && !inQuiet;
}

}  // namespace

Picture makeBackdrop(const ArtLibrary& library) {
  Picture p(176, 220, Rgb{0, 0, 0});
  paintSky(p);
  const Picture& paw = art(library, "paw");
  const Picture& bone = art(library, "bone");
  // Three trails of prints wandering down the screen, left and right feet alternating.
  for (int trail = 0; trail < 3; ++trail)
    for (int step = 0; step < 12; ++step) {
      int x = 12 + trail * 58 + (step % 2) * 13 + ((step / 2) % 3) * 3;
      int y = 4 + step * 18 + trail * 7;
      if (clearOfText(y, paw.height)) liftUnder(p, paw, x, y, 22);
    }
  // A few bones between the trails.
  const int bones[][2] = {{44, 48}, {132, 58}};
  for (const auto& b : bones)
    if (clearOfText(b[1], bone.height)) liftUnder(p, bone, b[0], b[1], 20);
  paintLawn(p, library);
  return p;
}
