// The backdrop of the text screens: a night over the garden. A deep sky with
// a crescent moon and a few stars eases down into a steel-blue dusk, over a
// line of far hills and a strip of lawn with flowers, a bone and fireflies.
// The dusk's brightness is a compromise the screens force: white and
// yellow text stand on it, and inverted (the level band, the keyboard
// cursor) it must still carry a white key. Green weighs most in brightness, so it sits near the
// middle: white has about 4.5:1 on it and 3.4:1 on its inverse. Its blue leans over its red, so the
// inverse is a warm caramel rather than the olive a violet dusk turns into (no colour gives white
// more than 4:1 on both).
#include "composedPictures.h"

#include <algorithm>

#include "colourKey.h"
#include "painting.h"

namespace {

// A colour from the screen's own 5-6-5 levels.
struct Level565 {
  int r, g, b;
};
Rgb screenColour(Level565 c) { return fromRgb565(uint16_t(c.r << 11 | c.g << 5 | c.b)); }

Level565 levelsOf(Rgb c) {
  const uint16_t p = toRgb565(c);
  return {p >> 11, (p >> 5) & 63, p & 31};
}

// The sky stays at its deepest down to row 33, under the high-score table's
// best row (rows 18 .. 33), whose colour is random every frame: on this deep
// ground most of those colours read. Below, it lightens to the dusk in wide
// bands, each lighter in all three channels together (so none turns bluer or
// greener than the next), their first two rows a checker of it and the band
// above (a quarter, then three quarters new), so no seam is a hard line. The
// dusk is reached at the name keyboard (row 78), and from there on it is
// the one colour on which white keys read both plain and inverted.
struct SkyBand {
  int top;
  Level565 colour;
};
constexpr SkyBand kSky[] = {{0, {2, 4, 7}},    {34, {3, 8, 9}},   {41, {4, 12, 11}},
                            {48, {5, 16, 13}}, {55, {6, 20, 15}}, {62, {8, 24, 17}},
                            {69, {9, 27, 18}}, {76, {10, 30, 20}}};
constexpr int kSkyBands = sizeof kSky / sizeof kSky[0];
constexpr int kDitherRows = 2;

int bandOf(int y) {
  int band = 0;
  while (band + 1 < kSkyBands && kSky[band + 1].top <= y) ++band;
  return band;
}

void paintSky(Picture& p) {
  for (int y = 0; y < 220; ++y) {
    const int band = bandOf(y), intoBand = y - kSky[band].top;
    const bool seam = band > 0 && intoBand < kDitherRows;
    for (int x = 0; x < 176; ++x) {
      // A quarter of the seam's first row takes the new band, three quarters
      // of its second, on a checker that shifts each row.
      const bool newer = intoBand == 0 ? (x + y) % 4 == 0 : (x + y) % 4 != 2;
      p.at(x, y) = screenColour(kSky[seam && !newer ? band - 1 : band].colour);
    }
  }
}

// Where the shape has ink the sky is raised by the given screen levels, so
// a mark stays equally faint from the top of the screen to the bottom.
void liftUnder(Picture& p, const Picture& shape, int x, int y, Level565 lift) {
  for (int r = 0; r < shape.height; ++r)
    for (int c = 0; c < shape.width; ++c)
      if (shape.at(c, r) != kKey && p.inside(x + c, y + r)) {
        const Level565 under = levelsOf(p.at(x + c, y + r));
        p.at(x + c, y + r) =
            screenColour({std::min(31, under.r + lift.r), std::min(63, under.g + lift.g),
                          std::min(31, under.b + lift.b)});
      }
}

// Every row under the titles holds text on one screen or another, so the
// stars gather round the moon, right of the level lines and the scores
// (column 142 on), on the blank rows between the help lines (36, 51, 66),
// so none reads as a dot in a word. Two bright ones have four dim rays.
void paintStars(Picture& p) {
  const Rgb bright = screenColour({31, 62, 26});
  const int twinkles[][2] = {{165, 51}, {150, 66}};
  for (const auto& s : twinkles) {
    p.at(s[0], s[1]) = bright;
    for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      p.at(s[0] + d.first, s[1] + d.second) =
          mix(p.at(s[0] + d.first, s[1] + d.second), bright, 96);
  }
  const int points[][2] = {{158, 27}, {174, 24}, {145, 36}, {167, 36},
                           {174, 51}, {143, 51}, {172, 66}, {160, 66}};
  for (const auto& s : points) p.at(s[0], s[1]) = mix(p.at(s[0], s[1]), bright, 150);
}

// The crescent hangs in the top right corner between the titles and the
// level select's inverting band (rows 17 .. 24, columns 169 .. 175), right
// of every line of text on every screen.
void paintMoon(Picture& p, const ArtLibrary& library) { paste(p, art(library, "moon"), 169, 17); }

// No prints on the sky where text stands (columns 0 .. 160, rows 25 .. 185):
// they read as smudges in the letters. A couple of bones, lifted well out of
// the sky, keep the dog's trail.
void paintBones(Picture& p, const ArtLibrary& library) {
  const int bones[][2] = {{44, 48}, {132, 58}};
  for (const auto& b : bones) liftUnder(p, art(library, "bone"), b[0], b[1], {2, 4, 2});
}

// The horizon below the keyboard (row 178 on): far hills in a deep blue
// with a moonlit rim, round bushes on them, and nearer, darker slopes. The
// lowest lines of text (help's last lines, the score row, LEVEL 9) stand on
// them and read the better: all of it is darker than the dusk.
constexpr int kHillsTop = 178;

struct Hump {
  int centre, halfWidth, height, base;
};

// The top of a line of humps (integer parabolas) at column x.
int ridgeTop(const Hump* humps, int count, int x) {
  int top = 220;
  for (int i = 0; i < count; ++i) {
    const Hump& h = humps[i];
    const int d = x - h.centre, w = h.halfWidth;
    if (d * d < w * w) top = std::min(top, h.base - h.height + h.height * d * d / (w * w));
  }
  return std::max(top, kHillsTop);
}

constexpr Hump kFarHills[] = {
    {20, 40, 8, 189}, {78, 44, 5, 189}, {136, 38, 9, 189}, {182, 30, 5, 189}};
constexpr Hump kNearHills[] = {{0, 50, 4, 193}, {70, 46, 3, 193}, {150, 52, 5, 193}};

void paintRidge(Picture& p, const Hump* humps, int count, Level565 rim, Level565 fill) {
  for (int x = 0; x < 176; ++x) {
    const int top = ridgeTop(humps, count, x);
    for (int y = top; y < 220; ++y) p.at(x, y) = screenColour(y == top ? rim : fill);
  }
}

// Round bushes sitting on the far hills, lit along the top by the moon.
struct Bush {
  int x, y, radius;
};
constexpr Bush kBushes[] = {{9, 186, 5},   {17, 187, 4},  {61, 188, 4}, {104, 188, 5},
                            {131, 185, 5}, {140, 186, 6}, {170, 187, 4}};

void paintBushes(Picture& p) {
  const Rgb rim = screenColour({5, 17, 14}), fill = screenColour({3, 11, 10});
  for (const Bush& b : kBushes)
    for (int y = b.y - b.radius; y <= b.y + b.radius; ++y)
      for (int x = b.x - b.radius; x <= b.x + b.radius; ++x) {
        const int dx = x - b.x, dy = y - b.y, r2 = b.radius * b.radius + b.radius;
        if (!p.inside(x, y) || dx * dx + dy * dy > r2) continue;
        const bool edge = dy < 0 && dx * dx + (dy - 1) * (dy - 1) > r2;
        p.at(x, y) = edge ? rim : fill;
      }
}

void paintHorizon(Picture& p) {
  paintRidge(p, kFarHills, 4, {7, 21, 17}, {5, 16, 14});
  paintBushes(p);
  paintRidge(p, kNearHills, 3, {4, 15, 9}, {3, 12, 8});
}

// The lawn in front (the bar covers the screen from row 197, so it shows
// three rows or four): a lit edge and tufts, darker a level a row below.
// Its flowers, bone and fireflies stand only right of column 141, where no
// line of text reaches down this far, so none reads as a mark in one.
constexpr int kLawnTop = 194;

int lawnEdge(int x) {
  const int tuft = x * 7 % 11 == 3 && x > 141 ? 1 : 0;
  return kLawnTop - tuft;
}

void paintLawn(Picture& p, const ArtLibrary& library) {
  for (int x = 0; x < 176; ++x)
    for (int y = lawnEdge(x); y < 220; ++y) {
      const int shade = y == lawnEdge(x) ? 0 : std::min(3, 1 + (y - kLawnTop) / 2);
      p.at(x, y) = screenColour({6 - shade, 26 - 4 * shade, 7 - shade});
    }
  const int flowers[][2] = {{143, 191}, {158, 192}, {171, 191}};
  for (int i = 0; i < 3; ++i)
    paste(p, art(library, i % 2 ? "flowerPink" : "flowerYellow"), flowers[i][0], flowers[i][1]);
  paste(p, art(library, "lawnBone"), 161, 194);
}

// Fireflies over the lawn's right end, below the help key's last line (rows
// 175 .. 190 to column 173): a warm point in a soft glow.
void paintFireflies(Picture& p) {
  const Rgb glow = screenColour({31, 60, 12});
  const int flies[][2] = {{148, 191}, {165, 191}, {174, 189}};
  for (const auto& f : flies) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (p.inside(f[0] + dx, f[1] + dy))
          p.at(f[0] + dx, f[1] + dy) = mix(p.at(f[0] + dx, f[1] + dy), glow, dx && dy ? 40 : 90);
    p.at(f[0], f[1]) = glow;
  }
}

}  // namespace

Picture makeBackdrop(const ArtLibrary& library) {
  Picture p(176, 220, Rgb{0, 0, 0});
  paintSky(p);
  paintStars(p);
  paintMoon(p, library);
  paintBones(p, library);
  paintHorizon(p);
  paintLawn(p, library);
  paintFireflies(p);
  return p;
}
