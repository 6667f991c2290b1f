// The built pictures: exact sizes and headers, the colour-key rule, and the
// properties the game's drawing relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "builtFiles.h"
#include "gfx/assetFiles.h"
#include "support/caseNames.h"

namespace {

using zdtest::operator<<;

// The name also ends the parameterized test's name, so it must be unique and hold only letters,
// digits and underscores.
struct ImageCase {
  std::string name;  // the file without ".tga"
  int width, height;
  bool keyed;  // drawn with the colour key (sprites, cloud, icons, atlas)
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

// Every picture file of the game's catalogue, and the big font's atlas.
std::vector<ImageCase> catalogueImages() {
  std::vector<ImageCase> cases;
  auto add = [&](const ImageFile& f) {
    std::string file = f.file;
    cases.push_back({file.substr(0, file.size() - 4), f.width, f.height, f.key == KeyUse::Keyed});
  };
  // Entries without a file name are skipped; the atlas is not among these entries and is added
  // after them.
  for (const ImageFile& f : kImageFiles)
    if (f.file) add(f);
  add(kFontAtlasFile);
  return cases;
}

const std::vector<ImageCase> kImages = catalogueImages();

constexpr uint16_t kKey = 0xF800;

// EXPECT records a failed load but does not stop the test: the caller still gets an image, with an
// empty index and zero width and height.
TgaImage load(const std::string& name, int w, int h) {
  TgaImage image;
  EXPECT_TRUE(loadTgaImage(graphPath(name + ".tga"), w, h, image)) << name;
  return image;
}

// From here on, ImageFile in this namespace means the fixture and hides the catalogue's type, so
// catalogueImages has to stay above it.
class ImageFile : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageFile, HasTheExactSizeAndHeaderTheReaderExpects) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> b = readBytes(graphPath(c.name + ".tga"));
  // An exact match, stricter than loadTgaImage, which accepts trailing bytes.
  ASSERT_EQ(b.size(), 786u + size_t(c.width) * c.height);
  // An uncompressed colour-mapped TGA: no ID field, 256 map entries of 24 bits (low byte 0, high
  // byte 1), 8-bit pixels. Width and height are low byte first, so 256 is stored as 0, 1. The
  // final 0 puts the origin at the bottom left, which is why loadTgaImage flips the rows.
  const uint8_t header[18] = {0,
                              1,
                              1,
                              0,
                              0,
                              0,
                              1,
                              24,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(c.width),
                              uint8_t(c.width >> 8),
                              uint8_t(c.height),
                              uint8_t(c.height >> 8),
                              8,
                              0};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(b[i], header[i]) << "header byte " << i;
}

TEST_P(ImageFile, OnlyPureRedTurnsIntoTheKeyAndOpaquePicturesHaveNone) {
  const ImageCase& c = GetParam();
  TgaImage image = load(c.name, c.width, c.height);
  ASSERT_EQ(image.index.size(), size_t(c.width) * c.height);
  // Only map entries that some pixel uses are checked; an unused one may convert to the key.
  std::set<int> used(image.index.begin(), image.index.end());
  for (int i : used) {
    if (image.map565[i] != kKey) continue;
    auto rgb = image.mapRgb[i];
    // The conversion drops low bits, so a near red such as (250, 3, 5) also becomes 0xF800 and
    // would vanish when drawn keyed.
    EXPECT_TRUE(rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 0)
        << c.name << ": map entry " << i << " (" << int(rgb[0]) << "," << int(rgb[1]) << ","
        << int(rgb[2]) << ") would turn transparent";
    EXPECT_TRUE(c.keyed) << c.name << " is drawn opaque but holds key pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ImageFile, testing::ValuesIn(kImages),
                         [](const testing::TestParamInfo<ImageCase>& i) { return i.param.name; });

TEST(KeyedPictures, HaveInkAndABackgroundToSeeThrough) {
  for (const ImageCase& c : kImages) {
    if (!c.keyed) continue;
    TgaImage image = load(c.name, c.width, c.height);
    int key = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) key += image.pixel565(x, y) == kKey;
    // The count must lie strictly between none and all: zero would draw a solid rectangle, the
    // full area nothing.
    EXPECT_GT(key, 0) << c.name;
    EXPECT_LT(key, c.width * c.height) << c.name;
  }
}

TEST(DogFrames, RightFacingFramesMirrorTheLeftOnes) {
  for (int f = 1; f <= 2; ++f) {
    TgaImage left = load(("dogLeft" + std::to_string(f)).c_str(), 16, 16);
    TgaImage right = load(("dogRight" + std::to_string(f)).c_str(), 16, 16);
    // Column 0 on the right matches column 15 on the left. Colours are compared, not indices, so
    // the two files may order their maps differently.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(right.pixelRgb(x, y), left.pixelRgb(15 - x, y))
            << "frame " << f << " at " << x << "," << y;
  }
}

// Two images differ when any pixel does, as the player would see it.
bool differ(const TgaImage& a, const TgaImage& b) {
  // Walks a's size only, so both images must have the same dimensions. Colours that differ only in
  // bits lost to RGB565 count as equal.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.pixel565(x, y) != b.pixel565(x, y)) return true;
  return false;
}

TEST(DogFrames, EachHeadingHasTwoDifferentWalkingFrames) {
  // dogRight is not listed: the mirror test ties its frames to dogLeft's, so they differ whenever
  // those do.
  for (const char* heading : {"dogLeft", "dogUp", "dogDown"}) {
    TgaImage one = load((std::string(heading) + "1").c_str(), 16, 16);
    TgaImage two = load((std::string(heading) + "2").c_str(), 16, 16);
    EXPECT_TRUE(differ(one, two)) << heading;
  }
}

TEST(SpiderFrames, AllFivePosesDiffer) {
  std::vector<TgaImage> frames;
  for (int f = 1; f <= 5; ++f)
    frames.push_back(load(("zelby" + std::to_string(f)).c_str(), 18, 18));
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b)
      EXPECT_TRUE(differ(frames[a], frames[b])) << a + 1 << " and " << b + 1;
}

TEST(StatusPanel, EnergyBarIsBrightSoItsBlackenedPartShows) {
  TgaImage panel = load("panel2", 176, 44);
  for (int y = 2; y <= 7; ++y)
    for (int x = 74; x <= 174; ++x) {
      auto c = panel.pixelRgb(x, y);
      // The weights add up to 100, so luma stays within 0 to 255. Pure red gives 76 and would
      // fail; pure green gives 150.
      int luma = (c[0] * 30 + c[1] * 59 + c[2] * 11) / 100;
      ASSERT_GT(luma, 80) << "energy bar pixel " << x << "," << y;
    }
}

TEST(MenuPicture, ChaseStripIsAPlainBand) {
  // The dog (rows 111..126) and the spider (109..126) run across it.
  TgaImage back = load("back1", 176, 141);
  // Colours are gathered after conversion, so shades that merge in RGB565 count once.
  std::set<uint16_t> colours;
  for (int y = 109; y <= 126; ++y)
    for (int x = 0; x < 176; ++x) colours.insert(back.pixel565(x, y));
  EXPECT_LE(colours.size(), 4u);
}

TEST(MenuBar, ReadsPlainAndInverted) {
  // Warm text goes on both the bar and its bitwise inverse, so the bar's face
  // must be neither near black nor near white.
  TgaImage bar = load("panel1", 176, 23);
  long sum = 0;
  for (int y = 3; y < 20; ++y)
    for (int x = 3; x < 173; ++x) {
      auto c = bar.pixelRgb(x, y);
      sum += (c[0] * 30 + c[1] * 59 + c[2] * 11) / 100;
    }
  long mean = sum / (17 * 170);
  EXPECT_GT(mean, 25);
  EXPECT_LT(mean, 170);
}

// Contrast ratio of two colours as the screen shows them (1 .. 21).
double contrast(std::array<int, 3> a, std::array<int, 3> b) {
  auto luminance = [](std::array<int, 3> c) {
    auto linear = [](int v) {
      double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour of the big font's atlas that passes a filter.
std::array<int, 3> commonestLetterColour(bool (*wanted)(std::array<int, 3>)) {
  TgaImage atlas = load("font", 256, 120);
  std::map<std::array<int, 3>, int> counts;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 256; ++x) {
      auto c = atlas.pixelRgb(x, y);
      std::array<int, 3> rgb{c[0], c[1], c[2]};
      if (wanted(rgb)) ++counts[rgb];
    }
  EXPECT_FALSE(counts.empty());
  auto most = counts.begin()->first;
  for (auto& c : counts)
    if (c.second > counts[most]) most = c.first;
  return most;
}

TEST(MenuBar, GoldLettersStandOutPlainAndTheirRimOnTheChosenBar) {
  // The letters' gold against the bar's face (its middle row), and their dark
  // rim against the face's inverse, the chosen bar: a dark bar makes the
  // gold bright and the chosen one pale, where the rim draws every letter.
  auto gold = commonestLetterColour([](std::array<int, 3> c) { return c[1] > 150 && c[2] < 120; });
  auto rim = commonestLetterColour([](std::array<int, 3> c) { return c[0] < 160 && c[1] < 80; });
  auto face = load("panel1", 176, 23).pixelRgb(88, 11);
  std::array<int, 3> plain{face[0], face[1], face[2]};
  std::array<int, 3> chosen{255 - face[0], 255 - face[1], 255 - face[2]};
  EXPECT_GE(contrast(gold, plain), 4.5);
  EXPECT_GE(contrast(rim, chosen), 4.5);
}

TEST(MenuBar, ChosenBarIsFarLighterThanTheLawnAboveIt) {
  // The first bar lies under the menu picture's lawn: inverted, a mid-toned
  // bar turned the lawn's own green and merged into it.
  auto lawn = load("back1", 176, 141).pixelRgb(88, 140);
  auto face = load("panel1", 176, 23).pixelRgb(88, 11);
  const std::array<int, 3> chosen{255 - face[0], 255 - face[1], 255 - face[2]};
  const std::array<int, 3> grass{lawn[0], lawn[1], lawn[2]};
  EXPECT_GT(chosen[0] + chosen[1] + chosen[2], grass[0] + grass[1] + grass[2]);
  EXPECT_GE(contrast(chosen, grass), 2.0);
}

// Contrast of white against an RGB565 pixel as the screen shows it (the
// usual relative-luminance ratio, 1 to 21).
double whiteContrast(uint16_t pixel) {
  // The sRGB curve turned back into linear light, with each channel first scaled by its own
  // maximum, 31 or 63.
  auto linear = [](unsigned v, unsigned max) {
    double c = double(v) / max;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  double lum = 0.2126 * linear(pixel >> 11, 31) + 0.7152 * linear((pixel >> 5) & 63, 63) +
               0.0722 * linear(pixel & 31, 31);
  // White has luminance 1, so the numerator is 1 + 0.05: a black pixel gives 21, a white one 1.
  return 1.05 / (lum + 0.05);
}

TEST(Backdrop, WhiteKeysReadOnItAndUnderTheInvertingCursor) {
  // The name keyboard draws white keys over the backdrop, the one under the
  // cursor after the backdrop there has been inverted.
  TgaImage backdrop = load("backdrop1", 176, 220);
  std::map<uint16_t, int> counts;
  for (int y = 78; y < 178; ++y)
    for (int x = 4; x < 164; ++x) ++counts[backdrop.pixel565(x, y)];
  uint16_t ground = counts.begin()->first;
  for (auto& c : counts)
    if (c.second > counts[ground]) ground = c.first;
  EXPECT_GE(whiteContrast(ground), 4.5) << std::hex << ground;
  EXPECT_GE(whiteContrast(uint16_t(~ground)), 3.3) << std::hex << ground;
}

}  // namespace
