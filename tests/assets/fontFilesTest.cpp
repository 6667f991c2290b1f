// The two font files: the big atlas and the 8 x 16 small font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "builtFiles.h"

namespace {

constexpr uint16_t kKey = 0xF800;
const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890.,'!()* ";

class BigFontAtlas : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(loadTgaImage(graphPath("font.tga"), 256, 120, atlas)); }
  bool ink(int cell, int x, int y) const {
    return atlas.pixel565(16 * (cell % 16) + x, 40 * (cell / 16) + y) != kKey;
  }
  int inkCount(int cell) const {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 16; ++x) n += ink(cell, x, y);
    return n;
  }
  // The glyph as the game samples it for a cell size, as a string of 0/1.
  std::string sampled(int cell, int w, int h) const {
    std::string s;
    for (int i = 0; i < h; ++i)
      for (int j = 0; j < w; ++j) s += ink(cell, 16 * j / w, 40 * i / h) ? '1' : '0';
    return s;
  }
  TgaImage atlas;
};

TEST_F(BigFontAtlas, EveryVisibleCharacterHasInkAndTheRestIsKey) {
  for (int cell = 0; cell < 48; ++cell) {
    bool visible = cell < 44;  // cell 44 is the space, 45..47 hold nothing
    if (visible)
      EXPECT_GT(inkCount(cell), 20) << "cell " << cell << " '" << kCharacters[cell] << "'";
    else
      EXPECT_EQ(inkCount(cell), 0) << "cell " << cell;
  }
}

TEST_F(BigFontAtlas, GlyphsAreDrawnAtDoubleHeight) {
  for (int cell = 0; cell < 48; ++cell)
    for (int y = 0; y < 40; y += 2)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(atlas.pixel565(16 * (cell % 16) + x, 40 * (cell / 16) + y),
                  atlas.pixel565(16 * (cell % 16) + x, 40 * (cell / 16) + y + 1))
            << "cell " << cell << " row " << y;
}

TEST_F(BigFontAtlas, EverySizeInUseTellsAllCharactersApart) {
  const int sizes[][2] = {{16, 20}, {16, 16}, {14, 16}, {12, 16}, {10, 10}};
  for (auto& size : sizes) {
    std::set<std::string> seen;
    for (int cell = 0; cell < 44; ++cell) {
      if (cell == 26) continue;  // the game draws '0' from cell 36
      std::string glyph = sampled(cell, size[0], size[1]);
      EXPECT_NE(glyph.find('1'), std::string::npos)
          << kCharacters[cell] << " vanishes at " << size[0] << "x" << size[1];
      EXPECT_TRUE(seen.insert(glyph).second)
          << "'" << kCharacters[cell] << "' looks like another character at " << size[0] << "x"
          << size[1];
    }
  }
}

// Letters and digits as the screens draw them: every cell size in use.
struct CellSize {
  int width, height;
};
const CellSize kCellSizes[] = {{16, 20}, {16, 16}, {14, 16}, {12, 16}, {10, 10}};
const char kLettersAndDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

int cellOf(char c) { return int(std::strrchr(kCharacters, c) - kCharacters); }

// The ink's extent in a sampled glyph: first and last row and column, inclusive.
struct InkExtent {
  int top = 1000, bottom = -1, left = 1000, right = -1;
};

InkExtent extentOf(const std::string& glyph, int width) {
  InkExtent e;
  for (size_t i = 0; i < glyph.size(); ++i)
    if (glyph[i] == '1') {
      int x = int(i) % width, y = int(i) / width;
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
    }
  return e;
}

// An O or an S that dips a row below the flat letters reads like a cedilla
// at these sizes (a C with a tail), so every letter and digit stands between the
// same rows as E.
TEST_F(BigFontAtlas, LettersAndDigitsStandOnOneBaselineAtEverySize) {
  for (const CellSize& size : kCellSizes) {
    InkExtent flat = extentOf(sampled(cellOf('E'), size.width, size.height), size.width);
    for (const char* c = kLettersAndDigits; *c; ++c) {
      InkExtent e = extentOf(sampled(cellOf(*c), size.width, size.height), size.width);
      EXPECT_EQ(e.bottom, flat.bottom) << "'" << *c << "' at " << size.width << "x" << size.height;
      EXPECT_EQ(e.top, flat.top) << "'" << *c << "' at " << size.width << "x" << size.height;
    }
  }
}

// Every character takes the same advance, so a thin letter sits in a hole and
// the word splits ("POI SON"): none may be much narrower than an O.
TEST_F(BigFontAtlas, NoLetterOrDigitIsMuchNarrowerThanAnO) {
  for (const CellSize& size : kCellSizes) {
    InkExtent o = extentOf(sampled(cellOf('O'), size.width, size.height), size.width);
    for (const char* c = kLettersAndDigits; *c; ++c) {
      InkExtent e = extentOf(sampled(cellOf(*c), size.width, size.height), size.width);
      EXPECT_GE(e.right - e.left + 1, 0.7 * (o.right - o.left + 1))
          << "'" << *c << "' at " << size.width << "x" << size.height;
    }
  }
}

// The letters with diagonals, drawn by hand so that no stroke is all rim:
// every run of two or more ink pixels across a sampled row, with ink above and
// below it (so not a stroke's end), keeps a fill pixel at every size in use.
struct StrokeCase {
  char letter;
  int width, height;
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
  *os << c.letter << " at " << c.width << "x" << c.height;
}

std::vector<StrokeCase> strokeCases() {
  const int sizes[][2] = {{16, 20}, {16, 16}, {14, 16}, {12, 16}, {10, 10}};
  std::vector<StrokeCase> cases;
  for (char letter : {'W', 'M', 'V'})
    for (auto& size : sizes) cases.push_back({letter, size[0], size[1]});
  return cases;
}

class BigFontStroke : public testing::TestWithParam<StrokeCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(loadTgaImage(graphPath("font.tga"), 256, 120, atlas)); }
  // 0 key, 1 rim, 2 fill, as the game samples the letter's cell.
  std::vector<std::string> sampled() const {
    const StrokeCase& c = GetParam();
    int cell = int(std::strchr(kCharacters, c.letter) - kCharacters);
    std::vector<std::string> rows(size_t(c.height), std::string(size_t(c.width), '0'));
    for (int i = 0; i < c.height; ++i)
      for (int j = 0; j < c.width; ++j) {
        uint16_t p = atlas.pixel565(16 * (cell % 16) + 16 * j / c.width,
                                    40 * (cell / 16) + 40 * i / c.height);
        rows[i][j] = p == kKey ? '0' : p == kRim ? '1' : '2';
      }
    return rows;
  }
  static constexpr uint16_t kRim = 0x7941;  // #782808, the dark rim
  TgaImage atlas;
};

bool anyInk(const std::string& row, size_t from, size_t to) {
  return row.find_first_not_of('0', from) < to;
}

TEST_P(BigFontStroke, NoStrokeIsAllRim) {
  std::vector<std::string> rows = sampled();
  for (size_t i = 1; i + 1 < rows.size(); ++i)
    for (size_t start = rows[i].find_first_not_of('0'); start != std::string::npos;) {
      size_t end = std::min(rows[i].find('0', start), rows[i].size());
      bool midStroke = anyInk(rows[i - 1], start, end) && anyInk(rows[i + 1], start, end);
      bool filled = rows[i].substr(start, end - start).find('2') != std::string::npos;
      EXPECT_TRUE(end - start < 2 || !midStroke || filled)
          << "row " << i << " is all rim in columns " << start << ".." << end - 1 << ": "
          << rows[i];
      start = rows[i].find_first_not_of('0', end);
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, BigFontStroke, testing::ValuesIn(strokeCases()),
                         [](const testing::TestParamInfo<StrokeCase>& info) {
                           const StrokeCase& c = info.param;
                           return std::string(1, c.letter) + "_" + std::to_string(c.width) + "x" +
                                  std::to_string(c.height);
                         });

class SmallFont : public testing::Test {
 protected:
  void SetUp() override {
    font = readBytes(graphPath("Antique.fnt"));
    ASSERT_EQ(font.size(), 4096u);
  }
  int inkRows(int c, int from, int to) const {
    int n = 0;
    for (int row = from; row < to; ++row) n += font[size_t(c) * 16 + row] != 0;
    return n;
  }
  std::vector<uint8_t> font;
};

TEST_F(SmallFont, PrintableAsciiHasInkAndSpaceIsBlank) {
  EXPECT_EQ(inkRows(' ', 0, 16), 0);
  for (int c = 33; c <= 126; ++c) EXPECT_GT(inkRows(c, 0, 16), 0) << "character " << char(c);
}

TEST_F(SmallFont, PrintableAsciiGlyphsAreAllDifferent) {
  std::set<std::string> seen;
  for (int c = 33; c <= 126; ++c)
    EXPECT_TRUE(seen.insert(std::string(font.begin() + c * 16, font.begin() + c * 16 + 16)).second)
        << "character " << char(c);
}

TEST_F(SmallFont, GlyphsSitAtTheirOwnCodes) {
  // Marks that live only high or only low in the cell give away a shifted table.
  struct Case {
    char c;
    bool top;
  };
  const Case cases[] = {{'^', true},  {'\'', true}, {'"', true}, {'`', true},
                        {'_', false}, {'.', false}, {',', false}};
  for (const Case& k : cases) {
    if (k.top)
      EXPECT_EQ(inkRows(k.c, 8, 16), 0) << k.c << " has ink in the lower half";
    else
      EXPECT_EQ(inkRows(k.c, 0, 8), 0) << k.c << " has ink in the upper half";
  }
}

// The score rows and names are drawn twice, one pixel apart. Each glyph's
// counters as drawn so: the enclosed holes of the glyph ORed with itself
// shifted right. The lower case of the names must also leave the last column
// blank, so that a letter does not run into the next.
struct DoubledGlyph {
  char c;
  int counters;
  bool blankLastColumn;
};
const DoubledGlyph kDoubledGlyphs[] = {
    {'0', 1, false}, {'1', 0, false}, {'2', 0, false}, {'3', 0, false}, {'4', 0, false},
    {'5', 0, false}, {'6', 1, false}, {'7', 0, false}, {'8', 2, false}, {'9', 1, false},
    {'a', 1, true},  {'b', 1, true},  {'d', 1, true},  {'e', 1, true},  {'g', 1, true},
    {'h', 0, true},  {'n', 0, true},  {'o', 1, true},  {'p', 1, true},  {'q', 1, true},
    {'r', 0, true},  {'u', 0, true},  {'x', 0, true},  {'y', 0, true},  {'-', 0, true}};

TEST_F(SmallFont, CountersStayTwoPixelsOpenWhenDrawnDoubled) {
  constexpr int kW = 11, kH = 18;  // the doubled glyph with a blank border
  for (const DoubledGlyph& d : kDoubledGlyphs) {
    bool ink[kH][kW] = {};
    for (int row = 0; row < 16; ++row) {
      unsigned bits = font[size_t(d.c) * 16 + row];
      if (d.blankLastColumn) {
        EXPECT_EQ(bits & 0x03u, 0u)
            << "'" << d.c << "' doubled reaches the next letter, row " << row;
      }
      for (int x = 0; x < 8; ++x)
        if (bits & (0x80u >> x)) ink[row + 1][x + 1] = ink[row + 1][x + 2] = true;
    }
    // Region 1 is the outside; every other blank region is a counter.
    int region[kH][kW] = {}, regions = 0;
    for (int y0 = 0; y0 < kH; ++y0)
      for (int x0 = 0; x0 < kW; ++x0) {
        if (ink[y0][x0] || region[y0][x0]) continue;
        ++regions;
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        region[y0][x0] = regions;
        while (!todo.empty()) {
          auto [x, y] = todo.back();
          todo.pop_back();
          const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
          for (auto& s : steps) {
            int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || ny < 0 || nx >= kW || ny >= kH || ink[ny][nx] || region[ny][nx]) continue;
            region[ny][nx] = regions;
            todo.push_back({nx, ny});
          }
        }
      }
    EXPECT_EQ(regions - 1, d.counters) << "'" << d.c << "' doubled";
    for (int y = 0; y < kH; ++y)
      for (int x = 1; x + 1 < kW; ++x) {
        bool counter = region[y][x] > 1;
        EXPECT_FALSE(counter && region[y][x - 1] != region[y][x] &&
                     region[y][x + 1] != region[y][x])
            << "'" << d.c << "' doubled: its counter is one pixel wide in row " << y - 1;
      }
  }
}

// Every letter of the names and the help pages keeps its ink to columns
// 0 .. 5 and starts by column 1, so the gaps between letters are all alike:
// an l that sits two columns right leaves a hole after e ("Ze lby"), and an
// m or a capital that reaches column 6 touches the next letter ("CONTROLS");
// the narrow I stands centred.
TEST_F(SmallFont, LettersKeepToTheSameSixColumns) {
  for (char c : std::string("abcdefghijlmnopqrstuwxy1ABCDEFGHJKLMNOPQRSTUVWXYZ")) {
    unsigned all = 0;
    for (int row = 0; row < 16; ++row) all |= font[size_t(c) * 16 + row];
    int left = 0, right = 7;
    while (left < 8 && !(all & (0x80u >> left))) ++left;
    while (right >= 0 && !(all & (0x80u >> right))) --right;
    EXPECT_LE(left, 1) << "'" << c << "' starts in column " << left;
    EXPECT_LE(right, 5) << "'" << c << "' reaches column " << right;
  }
}

}  // namespace
