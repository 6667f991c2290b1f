// What the pictures must do for the player beyond their format: the maze reads
// by lightness, the actors animate without jitter or pulsing, and the best
// score stays readable in its random colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "builtFiles.h"
#include "support/caseNames.h"

namespace {

using zdtest::operator<<;

constexpr uint16_t kKey = 0xF800;

TgaImage load(const std::string& name, int w, int h) {
  TgaImage image;
  EXPECT_TRUE(loadTgaImage(graphPath(name + ".tga"), w, h, image)) << name;
  return image;
}

// An RGB565 pixel as the screen shows it, in linear light.
double luminance(uint16_t pixel) {
  auto linear = [](unsigned v, unsigned max) {
    double c = double(v) / max;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(pixel >> 11, 31) + 0.7152 * linear((pixel >> 5) & 63, 63) +
         0.0722 * linear(pixel & 31, 31);
}

// CIE L* (0 black .. 100 white).
double lightness(uint16_t pixel) {
  double y = luminance(pixel);
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

// WCAG contrast ratio of two luminances.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double meanLightness(const TgaImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) sum += lightness(image.pixel565(x, y));
  return sum / (image.width * image.height);
}

// Greyscale, or red and green confused, must still tell corridor from wall.
TEST(MazeTiles, FloorAndWallDifferInLightnessAlone) {
  double floor = meanLightness(load("open", 20, 20)), wall = meanLightness(load("brick", 20, 20));
  EXPECT_GE(wall - floor, 15) << "floor L* " << floor << ", wall L* " << wall;
}

// The map view shows the maze at half size, keeping every second pixel of
// every second row: there a wall of long courses whose joints fall on odd
// columns turns into horizontal stripes. Kept, only the mortar rows may be of
// one colour, and every other row crosses a joint of that mortar.
TEST(MazeTiles, WallStaysBrickAtHalfSize) {
  TgaImage wall = load("brick", 20, 20);
  std::set<uint16_t> mortar;
  std::vector<bool> uniform(10, true);
  for (int y = 0; y < 10; ++y) {
    for (int x = 1; x < 10; ++x)
      uniform[size_t(y)] =
          uniform[size_t(y)] && wall.pixel565(2 * x, 2 * y) == wall.pixel565(0, 2 * y);
    if (uniform[size_t(y)]) mortar.insert(wall.pixel565(0, 2 * y));
  }
  EXPECT_LE(std::count(uniform.begin(), uniform.end(), true), 2) << "stripes at half size";
  ASSERT_EQ(mortar.size(), 1u) << "no one mortar colour";
  for (int y = 0; y < 10; ++y) {
    if (uniform[size_t(y)]) continue;
    int joints = 0;
    for (int x = 0; x < 10; ++x) joints += mortar.count(wall.pixel565(2 * x, 2 * y)) > 0;
    EXPECT_GE(joints, 1) << "half-size row " << y << " crosses no joint";
  }
}

// The body: the outline (the picture's darkest colour) and all it encloses,
// found as what a fill from the picture's border cannot reach without crossing
// the outline. Pixels outside it hold -1.
std::vector<int> bodyOf(const TgaImage& image) {
  const int w = image.width, h = image.height;
  uint16_t outline = 0xFFFF;
  double darkest = 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = image.pixel565(x, y);
      if (p != kKey && luminance(p) < darkest) darkest = luminance(p), outline = p;
    }
  std::vector<bool> outside(size_t(w * h), false);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || outside[size_t(y * w + x)] ||
        image.pixel565(x, y) == outline)
      return;
    outside[size_t(y * w + x)] = true;
    stack.push_back(y * w + x);
  };
  for (int i = 0; i < w; ++i) push(i, 0), push(i, h - 1);
  for (int i = 0; i < h; ++i) push(0, i), push(w - 1, i);
  while (!stack.empty()) {
    int at = stack.back();
    stack.pop_back();
    int x = at % w, y = at / w;
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  std::vector<int> body(size_t(w * h), -1);
  for (int i = 0; i < w * h; ++i)
    if (!outside[size_t(i)]) body[size_t(i)] = image.pixel565(i % w, i / w);
  return body;
}

// The game shows a random one of the five every frame: a body that differs
// between them pulses, so only the legs may move.
TEST(SpiderFrames, AllFiveShareTheirBody) {
  std::vector<int> first = bodyOf(load("zelby1", 18, 18));
  int bodyPixels = 0;
  for (int p : first) bodyPixels += p >= 0;
  EXPECT_GT(bodyPixels, 60) << "the outline encloses too little to be the body";
  for (int f = 2; f <= 5; ++f)
    EXPECT_EQ(bodyOf(load("zelby" + std::to_string(f), 18, 18)), first) << "zelby" << f;
}

// The game shows a random one of the five every frame, so every pair of them
// follows each other sometime: poses one tip apart shimmer, whole strides
// strobe, and a mix of both flickers. Every pair differing by about as much,
// a few leg tips, reads as busy legs whichever the pick.
TEST(SpiderFrames, EveryPairOfPosesDiffersByAFewLegTipsAlike) {
  std::vector<TgaImage> poses;
  for (int f = 1; f <= 5; ++f) poses.push_back(load("zelby" + std::to_string(f), 18, 18));
  int least = 18 * 18, most = 0;
  for (size_t a = 0; a < poses.size(); ++a)
    for (size_t b = a + 1; b < poses.size(); ++b) {
      int moved = 0;
      for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) moved += poses[a].pixel565(x, y) != poses[b].pixel565(x, y);
      EXPECT_GE(moved, 12) << "zelby" << a + 1 << " and zelby" << b + 1 << " are near twins";
      EXPECT_LE(moved, 24) << "zelby" << a + 1 << " and zelby" << b + 1
                           << " are whole strides apart";
      least = std::min(least, moved), most = std::max(most, moved);
    }
  EXPECT_LE(most, 2 * least) << "some pairs jump far more than others";
}

// The spider walks the dark floor: a body within a few steps of it leaves
// only legs and eyes to see. Most of what the outline encloses stands off it.
TEST(SpiderFrames, BodyStandsOffTheFloor) {
  TgaImage floorTile = load("open", 20, 20);
  double floor = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) floor += luminance(floorTile.pixel565(x, y)) / 400;
  int bodyPixels = 0, standOff = 0;
  for (int p : bodyOf(load("zelby1", 18, 18)))
    if (p >= 0) ++bodyPixels, standOff += contrast(luminance(uint16_t(p)), floor) >= 2;
  EXPECT_GE(standOff * 2, bodyPixels) << standOff << " of " << bodyPixels;
}

// The map view draws every picture at half size, keeping even rows and
// columns: a body whose outlines fall on odd columns leans there, and a leg
// with nothing kept beside it fizzes into a loose dot.
TEST(SpiderFrames, BodyIsCentredOnColumnEight) {
  std::vector<int> body = bodyOf(load("zelby1", 18, 18));
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x <= 16; ++x)
      EXPECT_EQ(body[size_t(y * 18 + x)] >= 0, body[size_t(y * 18 + 16 - x)] >= 0)
          << "at " << x << "," << y;
}

// Seen from above a spider is a small head with eyes in front of a wider
// abdomen, joined at a waist (a plain round body with a mark reads as a gem to
// pick up), with legs fanned forward and back, so it reads as a spider
// whichever way it walks.
TEST(SpiderFrames, HeadWithEyesBeforeAWaistAndLegsFannedBothWays) {
  TgaImage first = load("zelby1", 18, 18);
  std::vector<int> body = bodyOf(first);
  int top = 18, bottom = -1;
  std::vector<int> width(18, 0);
  for (int i = 0; i < 18 * 18; ++i)
    if (body[size_t(i)] >= 0)
      top = std::min(top, i / 18), bottom = std::max(bottom, i / 18), ++width[size_t(i / 18)];
  int waist = -1;
  for (int y = top + 2; y < bottom - 2; ++y)
    if (width[size_t(y)] < width[size_t(y - 1)] && width[size_t(y)] < width[size_t(y + 2)])
      waist = y;
  ASSERT_GE(waist, 0) << "no waist between a head and an abdomen";
  int headWidth = *std::max_element(width.begin() + top, width.begin() + waist);
  int abdomenWidth = *std::max_element(width.begin() + waist, width.begin() + bottom + 1);
  EXPECT_LT(headWidth, abdomenWidth);
  int eyes = 0;
  for (int y = top; y < waist; ++y)
    for (int x = 0; x < 18; ++x) {
      uint16_t p = first.pixel565(x, y);
      eyes += body[size_t(y * 18 + x)] >= 0 && (p >> 11) >= 24 && ((p >> 5) & 63) < 16;
    }
  EXPECT_GE(eyes, 2) << "no red eyes on the head";
  for (int f = 1; f <= 5; ++f) {
    TgaImage spider = load("zelby" + std::to_string(f), 18, 18);
    body = bodyOf(spider);
    int above = 0, below = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x)
        if (spider.pixel565(x, y) != kKey && body[size_t(y * 18 + x)] < 0)
          (y < (top + bottom) / 2 ? above : below) += 1;
    EXPECT_GE(std::min(above, below) * 10, std::max(above, below) * 7) << "zelby" << f;
  }
}

// In the map view the dog must be the brightest thing to find: nothing the
// half-size spider keeps of its body is as light as the dog's coat.
TEST(SpiderFrames, AtHalfSizeTheBodyStaysDarkerThanTheDog) {
  const double coat = lightness(load("dogLeft1", 16, 16).pixel565(7, 11));
  TgaImage spider = load("zelby1", 18, 18);
  std::vector<int> body = bodyOf(spider);
  for (int y = 0; y < 18; y += 2)
    for (int x = 0; x < 18; x += 2)
      if (body[size_t(y * 18 + x)] >= 0) {
        EXPECT_LT(lightness(spider.pixel565(x, y)), coat) << "at " << x << "," << y;
      }
}

class HalfSizeSprite : public testing::TestWithParam<const char*> {};

TEST_P(HalfSizeSprite, KeepsNoLoosePixel) {
  TgaImage image = load(GetParam(), 18, 18);
  auto kept = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 9 && y < 9 && image.pixel565(2 * x, 2 * y) != kKey;
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      if (!kept(x, y)) continue;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && kept(x + dx, y + dy);
      EXPECT_GT(neighbours, 0) << GetParam() << " at half size: a loose pixel at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Spiders, HalfSizeSprite,
                         testing::Values("zelby1", "zelby2", "zelby3", "zelby4", "zelby5"));

// The two walking pictures of a heading alternate eight times a second: the
// head must stay put while the body and legs move.
struct HeadCase {
  const char* name;
  const char* first;
  const char* second;
  int top, bottom, left, right;  // the head's box, inclusive
};

const HeadCase kHeads[] = {
    {"facing up", "dogUp1", "dogUp2", 0, 7, 0, 15},
    {"facing down", "dogDown1", "dogDown2", 0, 9, 0, 15},
    {"facing left", "dogLeft1", "dogLeft2", 0, 8, 0, 9},
};

class DogHead : public testing::TestWithParam<HeadCase> {};

TEST_P(DogHead, StaysPutBetweenTheTwoWalkingPictures) {
  const HeadCase& c = GetParam();
  TgaImage one = load(c.first, 16, 16), two = load(c.second, 16, 16);
  int ink = 0;
  for (int y = c.top; y <= c.bottom; ++y)
    for (int x = c.left; x <= c.right; ++x) {
      EXPECT_EQ(one.pixel565(x, y), two.pixel565(x, y)) << "at " << x << "," << y;
      ink += one.pixel565(x, y) != kKey;
    }
  EXPECT_GT(ink, 40) << "no head in the box";
}

INSTANTIATE_TEST_SUITE_P(Headings, DogHead, testing::ValuesIn(kHeads), zdtest::CaseName());

// Seen from behind the dog is a loaf of coat unless his head is lit on its
// crown and a darker line runs down his spine.
TEST(DogFacingUp, HasALitCrownAndASpine) {
  TgaImage side = load("dogLeft1", 16, 16), up = load("dogUp1", 16, 16);
  const uint16_t light = side.pixel565(3, 3), shade = side.pixel565(13, 12);
  int crown = 0, longestSpine = 0;
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x < 16; ++x) crown += up.pixel565(x, y) == light;
  for (int x = 5; x <= 10; ++x)
    for (int y = 8, run = 0; y <= 14; ++y) {
      run = up.pixel565(x, y) == shade ? run + 1 : 0;
      longestSpine = std::max(longestSpine, run);
    }
  EXPECT_GE(crown, 10);
  EXPECT_GE(longestSpine, 4);
}

// The table's best row is drawn in one rand() value taken as RGB565 (0 .. 32767,
// so its red never passes half), a new one every frame, over rows 18 .. 33 of
// the backdrop at x 2 .. 131. Even on black only 68% of those reach 3:1.
TEST(Backdrop, TheBestScoreReadsInMostOfItsRandomColours) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  std::map<uint16_t, int> counts;
  for (int y = 18; y <= 33; ++y)
    for (int x = 2; x <= 131; ++x) ++counts[backdrop.pixel565(x, y)];
  uint16_t ground = counts.begin()->first;
  for (auto& c : counts)
    if (c.second > counts[ground]) ground = c.first;
  int readable = 0;
  for (int v = 0; v < 32768; ++v)
    readable += contrast(luminance(uint16_t(v)), luminance(ground)) >= 3;
  EXPECT_GE(readable / 32768.0, 0.6) << std::hex << ground;
}

}  // namespace

namespace {

// The game keeps only the bar's left part as energy runs out: that part must
// look like danger, red, and the full bar's right end green.
TEST(StatusPanel, EnergyBarRunsFromRedToGreen) {
  TgaImage panel = load("panel2", 176, 44);
  auto rgb = [&](int x) { return panel.pixelRgb(x, 5); };
  EXPECT_GE(rgb(75)[0], 2 * rgb(75)[1]) << "the empty end is not red";
  EXPECT_GT(rgb(173)[1], 2 * rgb(173)[0]) << "the full end is not green";
}

// A gauge of cells, not a smear: a shaded notch every ten columns, so the
// energy left can be counted at a glance.
TEST(StatusPanel, EnergyBarReadsAsCells) {
  TgaImage panel = load("panel2", 176, 44);
  auto l = [&](int x) { return lightness(panel.pixel565(x, 5)); };
  int notches = 0;
  for (int x = 75; x <= 173; ++x) notches += l(x) < l(x - 1) - 5 && l(x) < l(x + 1) - 5;
  EXPECT_GE(notches, 9);
}

// Pixel art, not a smooth gradient: ten cells of one flat colour each, every
// cell's top row lighter than its body, each cell a step on from the last.
TEST(StatusPanel, EnergyBarCellsAreFlatAndLitOnTop) {
  TgaImage panel = load("panel2", 176, 44);
  std::set<uint16_t> bodies;
  for (int cell = 0; cell < 10; ++cell) {
    const int left = 74 + 10 * cell;
    const uint16_t body = panel.pixel565(left, 3);
    bodies.insert(body);
    for (int x = left; x < left + 9; ++x) {
      EXPECT_GT(lightness(panel.pixel565(x, 2)), lightness(body) + 3)
          << "cell " << cell << " at " << x;
      for (int y = 3; y <= 7; ++y)
        EXPECT_EQ(panel.pixel565(x, y), body) << "cell " << cell << " at " << x << "," << y;
    }
  }
  EXPECT_EQ(bodies.size(), 10u);
}

// The maze's bricks end on the row above the panel: a lit edge there butts
// straight into them; a dim line over a dark one parts the two.
TEST(StatusPanel, TopEdgeIsADimLineOverADarkOne) {
  TgaImage panel = load("panel2", 176, 44);
  const double brick = meanLightness(load("brick", 20, 20));
  for (int x = 0; x < 176; ++x) {
    const double line = lightness(panel.pixel565(x, 0)), under = lightness(panel.pixel565(x, 1));
    EXPECT_LT(line, brick) << "at " << x;
    EXPECT_LT(under + 10, line) << "at " << x;
  }
}

// The most common colour of row y, columns 8 .. 167: the sky behind the marks.
uint16_t rowGround(const TgaImage& picture, int y) {
  std::map<uint16_t, int> counts;
  for (int x = 8; x <= 167; ++x) ++counts[picture.pixel565(x, y)];
  uint16_t ground = counts.begin()->first;
  for (auto& c : counts)
    if (c.second > counts[ground]) ground = c.first;
  return ground;
}

// Under the level select's inverting LEVEL 1 band (rows 25 .. 44) a row
// darker than the rows on both sides turns into a bright seam.
TEST(Backdrop, NoDarkLineUnderTheLevelBand) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  std::vector<double> rows;
  for (int y = 24; y <= 45; ++y) rows.push_back(lightness(rowGround(backdrop, y)));
  for (size_t i = 1; i + 1 < rows.size(); ++i)
    EXPECT_FALSE(rows[i] < rows[i - 1] - 1 && rows[i] < rows[i + 1] - 1)
        << "a dark line on row " << 24 + i;
}

// A dark bar under the titles makes whatever line stands on it look chosen:
// from under the titles down to the horizon the sky only ever gets lighter.
TEST(Backdrop, SkyOnlyLightensDownToTheHorizon) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  for (int y = 13; y < 178; ++y)
    EXPECT_GE(lightness(rowGround(backdrop, y)), lightness(rowGround(backdrop, y - 1)) - 0.5)
        << "darker on row " << y;
}

// A ramp that steps one channel at a time shows its steps as seams of
// another hue: every step of the sky moves red, green and blue together.
TEST(Backdrop, SkyStepsInAllThreeChannelsAtOnce) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  for (int y = 1; y < 180; ++y) {
    const uint16_t above = rowGround(backdrop, y - 1), here = rowGround(backdrop, y);
    if (above == here) continue;
    const int dr = (here >> 11) - (above >> 11), dg = ((here >> 5) & 63) - ((above >> 5) & 63),
              db = (here & 31) - (above & 31);
    EXPECT_TRUE((dr > 0 && dg > 0 && db > 0) || (dr < 0 && dg < 0 && db < 0))
        << "row " << y << " steps by " << dr << "," << dg << "," << db;
  }
}

// Many narrow steps read as cheap stripes: the sky lightens in a few wide
// bands, and the row where each begins still mixes in the band above, so no
// seam is a hard line.
TEST(Backdrop, SkyLightensInFewWideBandsWithSoftSeams) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  std::set<uint16_t> bands;
  for (int y = 33; y <= 76; ++y) {
    const uint16_t above = rowGround(backdrop, y - 1), here = rowGround(backdrop, y);
    bands.insert(here);
    if (above == here) continue;
    int mixed = 0;
    for (int x = 8; x <= 167; ++x) mixed += backdrop.pixel565(x, y) == above;
    EXPECT_GE(mixed, 20) << "a hard seam on row " << y;
  }
  EXPECT_LE(bands.size(), 8u);
}

// The paw prints over the upper sky are marks to see, not a texture to guess.
TEST(Backdrop, PawPrintsStandOutOfTheSky) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  double lift = 0;
  for (int y = 36; y <= 75; ++y) {
    const double ground = lightness(rowGround(backdrop, y));
    for (int x = 8; x <= 167; ++x)
      lift = std::max(lift, lightness(backdrop.pixel565(x, y)) - ground);
  }
  EXPECT_GE(lift, 12) << "L* above the sky";
}

// The bright hues (red, gold, green, blue) that pennants would show in rows
// top .. bottom.
std::set<std::string> pennantHues(const TgaImage& backdrop, int top, int bottom) {
  std::set<std::string> hues;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < 176; ++x) {
      auto c = backdrop.pixelRgb(x, y);
      const int r = c[0], g = c[1], b = c[2];
      if (r > g + 60 && r > b + 60) hues.insert("red");
      if (r > b + 80 && g > b + 80) hues.insert("gold");
      if (g > r + 40 && g > b + 40) hues.insert("green");
      if (b > r + 60 && b > g + 30) hues.insert("blue");
    }
  return hues;
}

// No pennant nor any other bright colour along the top: flag tips three
// pixels high above every title read as a broken row of pixels.
TEST(Backdrop, HasNoBuntingAlongTheTop) {
  EXPECT_TRUE(pennantHues(load("backdrop1", 176, 220), 0, 20).empty());
}

// A print behind a letter reads as a smudge in it: under the keys, the
// help pages' running text and the score rows (columns 0 .. 160, rows
// 78 .. 177) the dusk holds no colour its row lacks at the left edge.
TEST(Backdrop, LeavesTheDuskUnderTheTextPlain) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  for (int y = 78; y <= 177; ++y) {
    std::set<uint16_t> edge;
    for (int x = 0; x < 8; ++x) edge.insert(backdrop.pixel565(x, y));
    for (int x = 8; x <= 160; ++x)
      ASSERT_TRUE(edge.count(backdrop.pixel565(x, y))) << "a mark at " << x << ", " << y;
  }
}

// The lowest lines of text (help's last lines, the score row under the
// table, LEVEL 9 in columns 32 .. 139) stand on rows 178 .. 196: nothing
// there left of column 142 is lighter than the dusk above, so no flower,
// bone or firefly reads as a dot or a dash in them.
TEST(Backdrop, LeavesTheLowestTextOnDarkGround) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  const double dusk = lightness(rowGround(backdrop, 170));
  for (int y = 178; y <= 196; ++y)
    for (int x = 0; x <= 141; ++x)
      EXPECT_LE(lightness(backdrop.pixel565(x, y)), dusk) << "a light mark at " << x << ", " << y;
}

// The screens end on a horizon, not a ruled line: below the keyboard the
// ground (at least 10 L* under the dusk) starts on rows that rise and fall
// by five or more across the screen, never above row 178.
TEST(Backdrop, HillsRollAlongTheHorizon) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  const double dusk = lightness(rowGround(backdrop, 170));
  int highest = 220, lowest = 0;
  for (int x = 0; x < 176; ++x) {
    int top = 178;
    while (top < 197 && lightness(backdrop.pixel565(x, top)) > dusk - 10) ++top;
    EXPECT_LT(top, 197) << "no ground in column " << x;
    highest = std::min(highest, top);
    lowest = std::max(lowest, top);
  }
  EXPECT_GE(lowest - highest, 5);
}

// Something to look up at on the screens that reward the player: a pale
// moon in the top right corner, between the titles (rows 0 .. 16) and the
// level select's inverting band (from row 25), right of every text line
// (help's first ends at column 155).
TEST(Backdrop, AMoonHangsUnderTheTitles) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  int lit = 0;
  for (int y = 0; y <= 44; ++y)
    for (int x = 0; x < 176; ++x) {
      const bool pale = lightness(backdrop.pixel565(x, y)) >= 85;
      EXPECT_FALSE(pale && (x <= 165 || y < 17 || y > 24)) << "a pale pixel at " << x << ", " << y;
      lit += pale;
    }
  EXPECT_GE(lit, 15);
}

// A print half hidden behind a title's letter reads as a smudge on it: the
// rows of the titles (0 .. 16) are plain sky.
TEST(Backdrop, LeavesTheTitlesClear) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  for (int y = 0; y <= 16; ++y)
    for (int x = 0; x < 176; ++x)
      ASSERT_EQ(backdrop.pixel565(x, y), backdrop.pixel565(0, y)) << "at " << x << ", " << y;
}

// The screens end on a strip of lawn, darker than the dusk above it, whose
// seven rows above the bar read as ground, not as a line.
TEST(Backdrop, EndsOnALawn) {
  TgaImage backdrop = load("backdrop1", 176, 220);
  double dusk = 0, lawn = 0;
  for (int y = 120; y < 170; ++y) dusk += lightness(rowGround(backdrop, y)) / 50;
  for (int y = 194; y < 197; ++y) lawn += lightness(rowGround(backdrop, y)) / 3;
  EXPECT_LE(lawn, dusk - 8);
}

// The most common colour of rows top .. bottom (columns left .. right, or
// all), leaving out the key and the dark outline.
uint16_t mostCommonFill(const TgaImage& picture, int top, int bottom, int left = 0,
                        int right = 1000) {
  std::map<uint16_t, int> counts;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x < picture.width && x <= right; ++x) {
      const uint16_t p = picture.pixel565(x, y);
      if (p != kKey && lightness(p) > 30) ++counts[p];
    }
  uint16_t most = counts.begin()->first;
  for (auto& c : counts)
    if (c.second > counts[most]) most = c.first;
  return most;
}

// The game picks one of the two cloud pictures at random every frame: stars
// that stay put make the pick look like nothing more than the legs moving.
TEST(FightCloud, EachPictureStrikesInItsOwnPlaces) {
  TgaImage one = load("cloud1", 20, 20), two = load("cloud2", 20, 20);
  const uint16_t star = one.pixel565(2, 1);  // cloud1's top-left star
  int own = 0, shared = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      bool inOne = one.pixel565(x, y) == star, inTwo = two.pixel565(x, y) == star;
      own += inOne != inTwo;
      shared += inOne && inTwo;
    }
  EXPECT_GE(own, 8);
  EXPECT_EQ(shared, 0);
}

// Dust is a pale, greyish warm colour: light, red over blue, and far less
// saturated than the dog's golden coat (whose red runs 140 above its blue).
bool isDust(std::array<uint8_t, 3> c) {
  const int luma = (c[0] * 30 + c[1] * 59 + c[2] * 11) / 100;
  return luma > 70 && c[0] >= c[2] && c[0] - c[2] <= 70;
}

struct DustBall {
  std::map<std::pair<int, int>, uint16_t> pixels;
  int left = 20, right = -1, top = 20, bottom = -1;
  double cx = 0, cy = 0;
};

DustBall dustOf(const TgaImage& cloud) {
  DustBall ball;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      if (cloud.pixel565(x, y) == kKey || !isDust(cloud.pixelRgb(x, y))) continue;
      ball.pixels[{x, y}] = cloud.pixel565(x, y);
      ball.left = std::min(ball.left, x), ball.right = std::max(ball.right, x);
      ball.top = std::min(ball.top, y), ball.bottom = std::max(ball.bottom, y);
      ball.cx += x, ball.cy += y;
    }
  ball.cx /= double(ball.pixels.size()), ball.cy /= double(ball.pixels.size());
  return ball;
}

// One ball that churns in place: the same box and centre in both pictures,
// so the random pick never flips the mass, yet its lobes and their light
// move (one shared body with only the limbs changing read as a still blob
// with flicker; mirror images flipped every frame).
TEST(FightCloud, OneBallChurnsInPlace) {
  DustBall one = dustOf(load("cloud1", 20, 20)), two = dustOf(load("cloud2", 20, 20));
  ASSERT_GE(one.pixels.size(), 100u);
  EXPECT_LE(std::abs(one.left - two.left), 1);
  EXPECT_LE(std::abs(one.right - two.right), 1);
  EXPECT_LE(std::abs(one.top - two.top), 1);
  EXPECT_LE(std::abs(one.bottom - two.bottom), 1);
  EXPECT_LE(std::hypot(one.cx - two.cx, one.cy - two.cy), 0.5);
  int moved = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      auto a = one.pixels.find({x, y}), b = two.pixels.find({x, y});
      const bool inA = a != one.pixels.end(), inB = b != two.pixels.end();
      moved += inA != inB || (inA && a->second != b->second);
    }
  EXPECT_GE(moved, 40);
}

// Lit top left, a mid tone, and a tan dust low down: three tones of dust,
// each a good step apart, or the ball reads flat. The lit one is the
// lightest in the upper left and picks out every lobe there.
TEST(FightCloud, DustHasThreeTonesLitTopLeftToATanBelow) {
  for (const char* name : {"cloud1", "cloud2"}) {
    TgaImage cloud = load(name, 20, 20);
    const uint16_t dust = mostCommonFill(cloud, 13, 16, 11, 15);
    uint16_t lit = cloud.pixel565(10, 10);
    for (int y = 3; y <= 11; ++y)
      for (int x = 3; x <= 11; ++x)
        if (lightness(cloud.pixel565(x, y)) > lightness(lit)) lit = cloud.pixel565(x, y);
    int litAbove = 0, litBelow = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (cloud.pixel565(x, y) == lit) (x + y < 20 ? litAbove : litBelow) += 1;
    const double mid = lightness(mostCommonFill(cloud, 8, 11, 8, 11));
    EXPECT_GE(lightness(lit), mid + 5) << name;
    EXPECT_GE(mid, lightness(dust) + 10) << name;
    EXPECT_GE(litAbove, 15) << name;
    EXPECT_GT(litAbove, 3 * litBelow) << name;
    EXPECT_GT(dust >> 11, dust & 31) << name << ": a cold grey, not a tan dust";
  }
}

// In each picture the dog's tan paw and the spider's lit leg reach out on
// opposite sides, and the two pictures swap them, so every pick is a blow.
TEST(FightCloud, PawAndLegReachOutOnOppositeSides) {
  const uint16_t coat = load("dogLeft1", 16, 16).pixel565(7, 11);
  const uint16_t leg = 0x9C18;  // #9a80c4, the spider's lit leg colour
  int sides[2] = {0, 0};
  const char* names[2] = {"cloud1", "cloud2"};
  for (int n = 0; n < 2; ++n) {
    TgaImage cloud = load(names[n], 20, 20);
    int paws = 0, legs = 0;
    double pawX = 0, legX = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        if (cloud.pixel565(x, y) == coat) ++paws, pawX += x;
        if (cloud.pixel565(x, y) == leg) ++legs, legX += x;
      }
    ASSERT_GE(paws, 5) << names[n];
    ASSERT_GE(legs, 4) << names[n];
    pawX /= paws, legX /= legs;
    EXPECT_GE(std::abs(pawX - legX), 8) << names[n];
    sides[n] = pawX < legX ? -1 : 1;
  }
  EXPECT_NE(sides[0], sides[1]);
}

// The spider fights on the far side as its own legs: near-black strokes
// (the spider's outline colour) with its lit violet leg colour at the tips,
// reaching out of the dust in both pictures. Not a violet patch, which read
// as a bunch of grapes.
TEST(FightCloud, ShowsTheSpidersLegs) {
  TgaImage spider = load("zelby1", 18, 18);
  std::map<uint16_t, int> spiderColours;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) ++spiderColours[spider.pixel565(x, y)];
  const uint16_t leg = 0x0842, tip = 0x9C18;  // #0e0812 and #9a80c4 in 16 bits
  ASSERT_TRUE(spiderColours.count(leg) && spiderColours.count(tip));
  for (const char* name : {"cloud1", "cloud2"}) {
    TgaImage cloud = load(name, 20, 20);
    int legs = 0, tips = 0, body = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        legs += cloud.pixel565(x, y) == leg;
        tips += cloud.pixel565(x, y) == tip;
        body += cloud.pixel565(x, y) == spider.pixel565(6, 11);
      }
    EXPECT_GE(legs, 4) << name;
    EXPECT_GE(tips, 2) << name;
    EXPECT_EQ(body, 0) << name;
  }
}

// On the floor the cloud and the dog need an edge: their outline (the first
// non-key pixel of row 10) well below the floor's lightness. Dark brown was
// within a few L* of the floor, and they ran into it.
class Outline : public testing::TestWithParam<const char*> {};

TEST_P(Outline, StandsOffTheFloor) {
  const double floor = meanLightness(load("open", 20, 20));
  const std::string name = GetParam();
  const int size = name.rfind("cloud", 0) == 0 ? 20 : 16;
  TgaImage picture = load(name, size, size);
  uint16_t outline = kKey;
  for (int x = 0; x < size && outline == kKey; ++x) outline = picture.pixel565(x, 10);
  EXPECT_LE(lightness(outline), floor - 15) << name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, Outline,
                         testing::Values("cloud1", "cloud2", "dogLeft1", "dogLeft2", "dogUp1",
                                         "dogDown1"));

// The map view draws dogLeft1 at half size (even columns of even rows): a
// white glint and the red collar must be among the pixels it keeps, so the
// mini-dog is the brightest warm thing to find.
TEST(DogAtHalfSize, KeepsAGlintAndTheCollar) {
  TgaImage dog = load("dogLeft1", 16, 16);
  int glint = 0, collar = 0;
  for (int y = 0; y < 16; y += 2)
    for (int x = 0; x < 16; x += 2) {
      auto c = dog.pixelRgb(x, y);
      glint += c[0] >= 248 && c[1] >= 240 && c[2] >= 224;
      collar += c[0] >= 200 && c[1] < 80 && c[2] < 80;
    }
  EXPECT_GE(glint, 1);
  EXPECT_GE(collar, 2);
}

// The map view's dog stands on its legs: kept at half size, the bottom row
// holds its tan feet, not only the dark outline, which left a head and a
// body floating over three black dots.
TEST(DogAtHalfSize, StandsOnTanLegs) {
  TgaImage dog = load("dogLeft1", 16, 16);
  const double outline = lightness(dog.pixel565(0, 6));
  int feet = 0;
  for (int x = 0; x < 16; x += 2)
    feet += dog.pixel565(x, 14) != kKey && lightness(dog.pixel565(x, 14)) > outline + 40;
  EXPECT_GE(feet, 3);
}

// The status panel shows the bone and the poison niches at half size (even
// columns of even rows): what an item keeps there in its main colour must
// be a whole, symmetric shape, its shading and outline left on the odd
// pixels. Kept, the bone's right end in shade colours read as a lopsided H
// and the bottle's label as a "$". The dug-out niche is every empty slot:
// the print its bone left shows how many bones the level wants.
struct HalfItem {
  std::string picture;
  int x, y;           // a kept pixel of the item's main colour
  int width, height;  // that colour's shape at half size
};
void PrintTo(const HalfItem& c, std::ostream* os) { *os << c.picture; }

class HalfSizeNiche : public testing::TestWithParam<HalfItem> {};

TEST_P(HalfSizeNiche, KeepsItsItemWholeAndSymmetric) {
  const HalfItem& c = GetParam();
  TgaImage niche = load(c.picture, 20, 20);
  const uint16_t colour = niche.pixel565(c.x, c.y);
  std::set<std::pair<int, int>> kept;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (niche.pixel565(2 * x, 2 * y) == colour) kept.insert({x, y});
  int left = 10, right = -1, top = 10, bottom = -1;
  for (auto [x, y] : kept)
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
    bottom = std::max(bottom, y);
  EXPECT_EQ(right - left + 1, c.width);
  EXPECT_EQ(bottom - top + 1, c.height);
  for (auto [x, y] : kept) {
    EXPECT_TRUE(kept.count({left + right - x, y})) << "no mirror of " << x << "," << y;
    EXPECT_TRUE(kept.count({x, top + bottom - y})) << "no mirror of " << x << "," << y;
  }
  for (int x = left; x <= right; ++x)
    EXPECT_TRUE(kept.count({x, (top + bottom + 1) / 2})) << "a gap in the middle row at " << x;
}

INSTANTIATE_TEST_SUITE_P(StatusPanel, HalfSizeNiche,
                         testing::Values(HalfItem{"pickBone", 4, 10, 7, 3},
                                         HalfItem{"pickDoom", 8, 10, 3, 2},
                                         HalfItem{"pickOpen", 4, 10, 7, 3}),
                         [](const testing::TestParamInfo<HalfItem>& i) { return i.param.picture; });

// Among the dark floor and violet spiders of the map view the half-size dog
// is found at a glance by its light coat: a good part of what it keeps is
// lighter than its golden coat.
TEST(DogAtHalfSize, KeepsMuchOfItsLightCoat) {
  TgaImage dog = load("dogLeft1", 16, 16);
  const double coat = lightness(dog.pixel565(7, 11));
  int light = 0;
  for (int y = 0; y < 16; y += 2)
    for (int x = 0; x < 16; x += 2)
      light += dog.pixel565(x, y) != kKey && lightness(dog.pixel565(x, y)) >= coat + 10;
  EXPECT_GE(light, 10);
}

// The fight cloud is the largest shape in a fight: its dust must stand well
// apart from the dog's coat, in lightness and in colour, so the dog's paw
// reaching out of it reads, and its lower third darker than the top so it reads as a
// round ball.
TEST(FightCloud, DustStandsWellAboveTheDogsCoatAndDarkensBelow) {
  const double coat = lightness(mostCommonFill(load("dogLeft1", 16, 16), 0, 15));
  for (const char* name : {"cloud1", "cloud2"}) {
    TgaImage cloud = load(name, 20, 20);
    const double upper = lightness(mostCommonFill(cloud, 5, 11));
    const double lower = lightness(mostCommonFill(cloud, 12, 15));
    // A pale dust, so the tan paw and tail poking out of it read at once.
    EXPECT_GE(upper, coat + 10) << name;
    EXPECT_LE(lower, upper - 10) << name;
    // A warm grey dust, far greyer than the golden coat, so they part in
    // colour as well; a blue-white ball with a dark ear read as a sheep.
    const uint16_t dust = mostCommonFill(cloud, 5, 11);
    EXPECT_TRUE(isDust({uint8_t((dust >> 11) * 255 / 31), uint8_t(((dust >> 5) & 63) * 255 / 63),
                        uint8_t((dust & 31) * 255 / 31)}))
        << name << ": not a pale warm grey";
  }
}

}  // namespace
