// The two fonts: loading, the big font's sampling, shadow and character set,
// the small font's bit order, and clipping at the frame's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "gfx/text.h"
#include "gfx/tgaReader.h"
#include "gfxFixtures.h"

namespace {

// Each atlas pixel names its own place, so a drawn pixel tells which one was sampled.
uint16_t atlasCode(int column, int row) {
  // Counting from 1 keeps the atlas's first pixel from being 0x0000, the colour of the shadow.
  return static_cast<uint16_t>(1 + row * kAtlasWidth + column);
}

// The atlas has 16 cells to a row, each 16 wide and 40 high: cell 18 starts at column 32, row 40.
int cellColumn(int cell) { return 16 * (cell % 16); }
int cellRow(int cell) { return 40 * (cell / 16); }

// A cell made wholly of the key draws neither ink nor shadow, so a test can then put single pixels
// into it.
void keyCell(int cell) {
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 16; ++c) {
      BigFontAtlas[(cellRow(cell) + r) * kAtlasWidth + cellColumn(cell) + c] = ColourKey;
    }
  }
}

using Pixel = std::pair<int, int>;

// Works only after fillFrame(kBackground), and would miss a pixel drawn in that same colour.
std::set<Pixel> changedPixels() {
  std::set<Pixel> changed;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (framePixel(x, y) != kBackground) changed.insert({x, y});
    }
  }
  return changed;
}

// A glyph is 16 bytes, one for each row from the top. 'A' has one pixel at the left of row 0, one
// at the right of row 1 and every other pixel in row 15, which pins down the bit order; code 200
// is a solid block for the clipping tests. All other codes are blank.
std::vector<uint8_t> smallFontFixture() {
  std::vector<uint8_t> font(kSmallFontBytes, 0);
  font[16 * 'A' + 0] = 0x80;
  font[16 * 'A' + 1] = 0x01;
  font[16 * 'A' + 15] = 0xAA;
  for (int i = 0; i < 16; ++i) font[16 * 200 + i] = 0xFF;
  return font;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared by hand because a load leaves the bytes that a short or missing file does not supply
    // as they were.
    std::memset(SmallFont, 0, sizeof SmallFont);
    writeBytes(folder.file("Antique.fnt"), smallFontFixture());
    // No font.tga has been written, yet the atlas is allocated. The loop below then fills it with
    // codes, so the tests do not depend on a picture.
    loadFonts(folder.file("font.tga").c_str(), folder.file("Antique.fnt").c_str());
    ASSERT_NE(BigFontAtlas, nullptr);
    for (int r = 0; r < kAtlasHeight; ++r) {
      for (int c = 0; c < kAtlasWidth; ++c) BigFontAtlas[r * kAtlasWidth + c] = atlasCode(c, r);
    }
    fillFrame(kBackground);
  }
  void TearDown() override { releaseFonts(); }

  TempFolder folder;
};

// For each output column and row of a cell, the atlas column and row it should show, counted from
// the cell's own corner.
struct SamplingCase {
  int cellW, cellH;
  std::vector<int> columns, rows;
};

// Includes last itself: evenRowsTo(38, 2) gives the 20 rows 0, 2, ... 38.
std::vector<int> evenRowsTo(int last, int stride) {
  std::vector<int> rows;
  for (int r = 0; r <= last; r += stride) rows.push_back(r);
  return rows;
}

TEST_F(TextTest, EachCellSizeSamplesItsRowsAndColumns) {
  const std::vector<int> all16 = evenRowsTo(15, 1);
  // Output row i of 16 shows row 40 * i / 16 of the cell, rounded down: 2.5 becomes 2 and 7.5
  // becomes 7. Columns follow the same rule with 16 * j / width, so at width 14 output column 7
  // shows column 8, and 7 and 15 are never shown.
  const std::vector<int> rows16 = {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 30, 32, 35, 37};
  const SamplingCase cases[] = {
      {16, 20, all16, evenRowsTo(38, 2)},
      {16, 16, all16, rows16},
      {14, 16, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}, rows16},
      {12, 16, {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}, rows16},
      {10, 10, {0, 1, 3, 4, 6, 8, 9, 11, 12, 14}, evenRowsTo(36, 4)},
  };
  const int cell = 18;  // 'S', in the atlas's second row of cells
  for (const SamplingCase& s : cases) {
    SCOPED_TRACE(testing::Message() << s.cellW << " x " << s.cellH);
    // Guards the lists written by hand, which the loops below index up to the cell size.
    ASSERT_EQ(static_cast<int>(s.columns.size()), s.cellW);
    ASSERT_EQ(static_cast<int>(s.rows.size()), s.cellH);
    fillFrame(kBackground);
    drawBigTextScaled("S", s.cellW, s.cellH, 20, 30);
    for (int i = 0; i < s.cellH; ++i) {
      for (int j = 0; j < s.cellW; ++j) {
        ASSERT_EQ(framePixel(20 + j, 30 + i),
                  atlasCode(cellColumn(cell) + s.columns[j], cellRow(cell) + s.rows[i]))
            << "output (" << j << ", " << i << ")";
      }
    }
  }
}

TEST_F(TextTest, NamedSizesAreTheScaledOnes) {
  // Some keyed cells so that shadows and gaps show in the comparison.
  keyCell(1);
  // Cell 44 is the space. Emptied like the 'B' in cell 1, it lets the shadows of its neighbours
  // show.
  keyCell(44);
  // The diagonal puts holes into 'A' and '.', which are both in the text.
  for (int r = 0; r < kAtlasHeight; r += 3) BigFontAtlas[r * kAtlasWidth + r] = ColourKey;
  struct Case {
    const char* name;
    void (*named)(const char*, int, int);
    int cellW, cellH;
  };
  const Case cases[] = {{"drawBigText", drawBigText, 16, 20}, {"drawTitle", drawTitle, 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillFrame(kBackground);
    c.named("LOADING.. B 09", 3, 100);
    const std::vector<uint16_t> named = frameCopy();
    fillFrame(kBackground);
    drawBigTextScaled("LOADING.. B 09", c.cellW, c.cellH, 3, 100);
    EXPECT_EQ(frameCopy(), named);
    // Keeps two blank frames from counting as a match.
    EXPECT_NE(named, std::vector<uint16_t>(kFramePixels, kBackground));
  }
}

TEST_F(TextTest, CharactersDrawTheirCells) {
  // Digits run from '1' to '9' and then '0', after a gap: 'Z' is cell 25 and '1' is cell 27.
  const std::pair<char, int> cases[] = {
      {'A', 0},  {'P', 15}, {'Q', 16}, {'Z', 25}, {'1', 27}, {'5', 31},
      {'6', 32}, {'9', 35}, {'0', 36}, {'.', 37}, {',', 38}, {'\'', 39},
      {'!', 40}, {'(', 41}, {')', 42}, {'*', 43}, {' ', 44},
  };
  for (const auto& [ch, cell] : cases) {
    fillFrame(kBackground);
    const char text[] = {ch, '\0'};
    drawBigText(text, 0, 0);
    // One pixel is enough, because the code at a cell's top left corner names the cell.
    EXPECT_EQ(framePixel(0, 0), atlasCode(cellColumn(cell), cellRow(cell))) << "'" << ch << "'";
  }
}

TEST_F(TextTest, FortyFourCodesHaveGlyphsAndNoneDrawsCell26) {
  int withGlyph = 0;
  // Starts at 1, since code 0 would end the string.
  for (int code = 1; code < 256; ++code) {
    fillFrame(kBackground);
    // Codes above 127 turn negative where char is signed, so this also checks that they are looked
    // up as unsigned.
    const char text[] = {static_cast<char>(code), '\0'};
    drawBigText(text, 0, 0);
    if (framePixel(0, 0) == kBackground) continue;
    ++withGlyph;
    EXPECT_NE(framePixel(0, 0), atlasCode(cellColumn(26), cellRow(26))) << code;
  }
  // 26 letters in cells 0 to 25 and 18 other characters in cells 27 to 44.
  EXPECT_EQ(withGlyph, 44);
}

TEST_F(TextTest, ShadowLiesBelowRightAndInkCoversIt) {
  // A lone ink pixel: its shadow is the one pixel down and right.
  keyCell(1);
  // Puts back the top left pixel of the cell that was just keyed.
  BigFontAtlas[0 * kAtlasWidth + cellColumn(1)] = atlasCode(cellColumn(1), 0);
  drawBigText("B", 50, 50);
  EXPECT_EQ(changedPixels(), (std::set<Pixel>{{50, 50}, {51, 51}}));
  EXPECT_EQ(framePixel(51, 51), 0x0000);

  // Two all-ink glyphs side by side: inside the cells only ink; the second's
  // ink covers the first's shadow column; black below and right only.
  fillFrame(kBackground);
  const int x = 40, y = 60, w = 10, h = 10;
  drawBigTextScaled("AA", w, h, x, y);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < 2 * w; ++j) EXPECT_NE(framePixel(x + j, y + i), 0x0000) << j << "," << i;
    // Column x + 10 is where the first A's shadow falls, so finding ink there proves the second
    // glyph was drawn after it. The row is 4 * i because 10 output rows share 40 atlas rows.
    EXPECT_EQ(framePixel(x + w, y + i), atlasCode(0, 4 * i)) << i;  // the second A's ink
  }
  for (int i = 1; i <= h; ++i) EXPECT_EQ(framePixel(x + 2 * w, y + i), 0x0000) << i;
  for (int j = 1; j <= 2 * w; ++j) EXPECT_EQ(framePixel(x + j, y + h), 0x0000) << j;
  // The shadow is moved down as well as right, so the top of its column and the left end of its
  // row stay free.
  EXPECT_EQ(framePixel(x + 2 * w, y), kBackground);
  EXPECT_EQ(framePixel(x, y + h), kBackground);
  // 200 ink pixels, 10 in the shadow column and 20 in the shadow row, less the corner they share:
  // 229.
  EXPECT_EQ(changedPixels().size(), static_cast<size_t>(2 * w * h + h + 2 * w - 1));
}

TEST_F(TextTest, GlyphlessCharacterKeepsItsAdvance) {
  // A sign, a lower-case letter and a colon, none of which has a glyph.
  for (const char* text : {"A%A", "AaA", "A:A"}) {
    SCOPED_TRACE(text);
    fillFrame(kBackground);
    drawBigText(text, 10, 10);
    // The third character starts two full cells of 16 further on, at column 42.
    EXPECT_EQ(framePixel(10 + 32, 10), atlasCode(0, 0));
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(framePixel(26, 11 + i), 0x0000);  // the first A's shadow
      // Columns 27 to 41 are the rest of the empty cell. Column 26 is left out because the first
      // A's shadow lies there, and 42 because the next A begins there.
      for (int x = 27; x < 42; ++x) ASSERT_EQ(framePixel(x, 10 + i), kBackground) << x;
    }
  }
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
  drawBigText("", 10, 10);
  drawSmallText("", 10, 10, 0xFFFF);
  EXPECT_TRUE(changedPixels().empty());
}

// At the right and bottom edges the ink stops at the frame and the shadow beyond
// it is dropped; nothing wraps onto the next row.
TEST_F(TextTest, BigTextIsClippedAtEveryEdge) {
  drawBigTextScaled("A", 10, 10, 166, 210);
  std::set<Pixel> box;
  for (int y = 210; y < 220; ++y) {
    for (int x = 166; x < 176; ++x) box.insert({x, y});
  }
  // The ink ends exactly at the last column and row, so the shadow's column 176 and row 220 would
  // both lie outside the frame.
  EXPECT_EQ(changedPixels(), box);

  fillFrame(kBackground);
  // Of the 16 x 16 cell, columns 0 to 7 and rows 0 to 10 are visible.
  drawTitle("A", -8, -5);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_NE(framePixel(x, y), 0x0000) << x << "," << y;
  }
  // 8 x 11 ink, the shadow row 11 (x 0 to 7) and the shadow column at x 8,
  // rows 0 to 11: ink cut off above the frame still casts its shadow onto row 0.
  EXPECT_EQ(framePixel(8, 0), 0x0000);
  EXPECT_EQ(changedPixels().size(), 8u * 11u + 8u + 12u);
  // Ink at a negative column, written without clipping, would land at the end of the row above.
  for (int y = 0; y < kFrameHeight; ++y) EXPECT_EQ(framePixel(kFrameWidth - 1, y), kBackground);
}

TEST_F(TextTest, SmallFontReadsBit7Leftmost) {
  drawSmallChar('A', 10, 10, 0xFFFF);
  // Byte 0x80 in row 0 gives the pixel at x 10 and 0x01 in row 1 the one at x 17; 0xAA in row 15
  // sets bits 7, 5, 3 and 1, so x 10, 12, 14 and 16.
  EXPECT_EQ(changedPixels(),
            (std::set<Pixel>{{10, 10}, {17, 11}, {10, 25}, {12, 25}, {14, 25}, {16, 25}}));
  EXPECT_EQ(framePixel(10, 10), 0xFFFF);
}

TEST_F(TextTest, SmallTextTakesHighCodesAsUnsigned) {
  // The text is split in two because a hex escape takes all the hex digits that follow, and 'A' is
  // one. The first character is code 200, the solid block; read as a signed char it would index
  // before the font.
  drawSmallText(
      "\xC8"
      "A",
      20, 40, 0x07E0);
  // The 'A' pattern again, moved right by the 8 columns of the block before it.
  std::set<Pixel> expected = {{28, 40}, {35, 41}, {28, 55}, {30, 55}, {32, 55}, {34, 55}};
  for (int y = 40; y < 56; ++y) {
    for (int x = 20; x < 28; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(changedPixels(), expected);
  EXPECT_EQ(framePixel(20, 40), 0x07E0);
}

TEST_F(TextTest, SmallTextIsClippedAtEveryEdge) {
  struct Case {
    int x, y;
    int firstX, lastX, firstY, lastY;  // the visible part of the 8 x 16 block
  };
  const Case cases[] = {{172, 210, 172, 175, 210, 219}, {-4, -8, 0, 3, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    fillFrame(kBackground);
    // Code 200 has all its pixels set, so what is visible must be exactly a rectangle.
    drawSmallChar(200, c.x, c.y, 0xFFFF);
    std::set<Pixel> expected;
    for (int y = c.firstY; y <= c.lastY; ++y) {
      for (int x = c.firstX; x <= c.lastX; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(changedPixels(), expected);
  }
}

TEST_F(TextTest, SmallFontTakesAtMost4096BytesAndLeavesTheRestBlank) {
  // An empty file, one that ends after the glyph of code 65, one of exactly the font's size and
  // one that is longer.
  for (size_t size : {size_t{0}, size_t{16 * 66}, size_t{4096}, size_t{5000}}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> file(size);
    for (size_t i = 0; i < size; ++i) file[i] = static_cast<uint8_t>(i * 7 + 3);
    writeBytes(folder.file("sized.fnt"), file);
    // Cleared each time, or bytes from the size before would stand in for the part the file does
    // not reach.
    std::memset(SmallFont, 0, sizeof SmallFont);
    loadFonts(folder.file("font.tga").c_str(), folder.file("sized.fnt").c_str());
    for (size_t i = 0; i < kSmallFontBytes; ++i) {
      ASSERT_EQ(SmallFont[i], i < size ? file[i] : 0) << i;
    }
  }
}

TEST_F(TextTest, UnopenableFontFilesChangeNothing) {
  for (size_t i = 0; i < kSmallFontBytes; ++i) SmallFont[i] = static_cast<uint8_t>(i);
  // Frees the atlas that SetUp filled with codes, so the zeros below belong to a newly allocated
  // one.
  releaseFonts();
  // The folder "missing" does not exist, so the files can be neither opened nor created.
  loadFonts(folder.file("missing/font.tga").c_str(), folder.file("missing/Antique.fnt").c_str());
  for (size_t i = 0; i < kSmallFontBytes; ++i) ASSERT_EQ(SmallFont[i], static_cast<uint8_t>(i));
  ASSERT_NE(BigFontAtlas, nullptr);
  for (int i = 0; i < kAtlasWidth * kAtlasHeight; ++i) ASSERT_EQ(BigFontAtlas[i], 0) << i;
}

TEST_F(TextTest, AtlasIsReadFromItsTgaTopRowFirst) {
  ColourMap map = distinctMap();
  std::vector<uint8_t> indices(kAtlasWidth * kAtlasHeight, 0);
  // The file's last row is the atlas's top row.
  for (int c = 0; c < kAtlasWidth; ++c) indices[(kAtlasHeight - 1) * kAtlasWidth + c] = 1;
  writeBytes(folder.file("font.tga"), makeTga(kAtlasWidth, kAtlasHeight, map, indices));
  // Drops the atlas filled by hand, so the pixels checked below can only come from the file.
  releaseFonts();
  loadFonts(folder.file("font.tga").c_str(), folder.file("Antique.fnt").c_str());
  const uint16_t one = convertMapEntry(map[1].blue, map[1].green, map[1].red);
  const uint16_t zero = convertMapEntry(map[0].blue, map[0].green, map[0].red);
  // Both ends of the top row and the first pixel of the next one: an atlas read upside down, or
  // one pixel off, fails here.
  EXPECT_EQ(BigFontAtlas[0], one);
  EXPECT_EQ(BigFontAtlas[kAtlasWidth - 1], one);
  EXPECT_EQ(BigFontAtlas[kAtlasWidth], zero);
  EXPECT_EQ(BigFontAtlas[kAtlasWidth * kAtlasHeight - 1], zero);
}

// ---- against plain reference drawers: one pixel at a time, in the order the
// game's rules give (character by character, rows top down, shadow then ink)

void referencePlot(std::vector<uint16_t>& frame, int x, int y, uint16_t colour) {
  // Each pixel is tested by itself and dropped when outside, so this drawer needs no clipping
  // arithmetic that could share a mistake with the real one.
  if (x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight) frame[y * kFrameWidth + x] = colour;
}

void referenceBigText(std::vector<uint16_t>& frame, const char* text, int cellW, int cellH, int x,
                      int y) {
  for (int n = 0; text[n] != '\0'; ++n) {
    const int g = GlyphTable[static_cast<uint8_t>(text[n])];
    // The table holds the cell number plus one, with 0 for no glyph: 'A' gives 1, which is cell 0.
    // Skipping still counts the character in n, so the next one keeps its place.
    if (g == 0) continue;
    for (int i = 0; i < cellH; ++i) {
      for (int j = 0; j < cellW; ++j) {
        // The same rounding down as in the lists of sampled rows and columns. Cells larger than 16
        // x 40 repeat atlas pixels instead of skipping them.
        const int column = cellColumn(g - 1) + (16 * j) / cellW;
        const int row = cellRow(g - 1) + (40 * i) / cellH;
        const uint16_t pixel = BigFontAtlas[row * kAtlasWidth + column];
        if (pixel == ColourKey) continue;
        // The shadow goes first, and ink drawn later for the pixel down and right covers it; it
        // stays visible only where that pixel is keyed or outside the glyph.
        referencePlot(frame, x + n * cellW + j + 1, y + i + 1, 0x0000);
        referencePlot(frame, x + n * cellW + j, y + i, pixel);
      }
    }
  }
}

void referenceSmallText(std::vector<uint16_t>& frame, const char* text, int x, int y,
                        uint16_t colour) {
  for (int n = 0; text[n] != '\0'; ++n) {
    // The cast keeps codes from 128 up from becoming negative offsets.
    const uint8_t* glyph = SmallFont + 16 * static_cast<uint8_t>(text[n]);
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 8; ++j) {
        if (glyph[i] & (0x80 >> j)) referencePlot(frame, x + n * 8 + j, y + i, colour);
      }
    }
  }
}

// "" when the frame is `expected`, else where and how it first differs.
std::string firstDifference(const std::vector<uint16_t>& expected) {
  // Returning text lets the caller's ASSERT print the place and both values, where comparing whole
  // frames would print thousands of numbers.
  for (int i = 0; i < kFramePixels; ++i) {
    if (game.FrameBuffer[i] == expected[i]) continue;
    return testing::PrintToString(i % kFrameWidth) + "," + testing::PrintToString(i / kFrameWidth) +
           ": " + testing::PrintToString(game.FrameBuffer[i]) + ", not " +
           testing::PrintToString(expected[i]);
  }
  return "";
}

// A frame that is not one colour, so a pixel written twice or out of order shows.
void fillFramePattern() {
  // 977 is no multiple of the frame's width, so rows differ from those next to them. The values
  // run from 0x4000 to 0x43D0 and never reach 0x0000, so a missing shadow pixel shows.
  for (int i = 0; i < kFramePixels; ++i)
    game.FrameBuffer[i] = static_cast<uint16_t>(0x4000 + i % 977);
}

// Atlas and small font with holes: ink, keyed pixels and blank rows mixed.
void punchHoles() {
  for (int i = 0; i < kAtlasWidth * kAtlasHeight; ++i) {
    // The product wraps as unsigned and depends on i alone, so the holes are scattered but the
    // same in each run. About a third of the pixels become the key.
    if ((i * 2654435761u >> 7) % 3 == 0) BigFontAtlas[i] = ColourKey;
  }
  for (int i = 0; i < kSmallFontBytes; ++i)
    SmallFont[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  // Each 16-byte glyph gets three or four blank rows from this.
  for (int i = 0; i < kSmallFontBytes; i += 5) SmallFont[i] = 0;
}

// Shared by both comparisons below; the small font has one size, so its test ignores cellW and
// cellH.
struct LineCase {
  const char* text;
  int cellW, cellH, x, y;
};

TEST_F(TextTest, BigTextMatchesThePlainDrawerAtEverySizeAndEdge) {
  punchHoles();
  // Several cases sit right at a limit. "X" at -16 has all its ink outside, but its shadow reaches
  // column 0; at -17 that shadow is outside too, and only the "Y" shows. At (175, 219) a single
  // frame pixel is left. "Q" at y 220 and at y -6 must draw nothing, the latter with even its
  // shadow ending at row -1. Cells 300 wide or 50 high stretch the glyph.
  const LineCase cases[] = {
      {"SCORE 00120", 10, 10, 2, 182},
      {"HIGH SCORES", 16, 16, 0, 2},
      {"LOADING..", 16, 20, 16, 100},
      {"SELECT LEVEL", 14, 16, 3, 2},
      {"NEW HIGHSCORE!", 12, 16, 4, 2},
      {"A%B:C", 16, 20, -30, -7},
      {"WWWWWWWWWWWWWW", 16, 20, 150, 205},
      {"MMM", 1, 1, 174, 218},
      {"AB", 3, 50, -2, 190},
      {"ZZ", 300, 45, -200, 100},
      {"QRS", 16, 20, -1, 0},
      {"X", 16, 20, -16, 10},
      {"XY", 16, 20, -17, 10},
      {"ALPHABET", 7, 9, 175, 219},
      {"ALPHABET", 20, 30, 176, 0},
      {"Q", 5, 5, 40, 220},
      {"Q", 5, 5, 40, -6},
      {"", 10, 10, 0, 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.cellW << " x " << c.cellH
                                    << " at " << c.x << "," << c.y);
    fillFramePattern();
    // The expected frame starts as a copy of the pattern, so pixels that neither drawer should
    // touch are compared as well.
    std::vector<uint16_t> expected = frameCopy();
    referenceBigText(expected, c.text, c.cellW, c.cellH, c.x, c.y);
    drawBigTextScaled(c.text, c.cellW, c.cellH, c.x, c.y);
    ASSERT_EQ(firstDifference(expected), "");
  }
}

TEST_F(TextTest, SmallTextMatchesThePlainDrawerInsideAndAtTheEdges) {
  punchHoles();
  // The text at -13 has its first glyph wholly outside and its second cut. The last line ends
  // exactly on the bottom row, and its 24 characters need 192 columns, so it is cut on the right.
  const LineCase cases[] = {
      {"1. ZELBY       012345", 4, 0, 4, 40},
      {"\x01\x7F\xC8\xFF", 0, 0, 0, 0},
      {"edge", 0, 0, 150, 210},
      {"edge", 0, 0, -13, -9},
      {"all of the codes up here", 0, 0, 0, 204},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // 0x0000 is included to show that black text is drawn and not taken for blank.
    for (uint16_t colour : {uint16_t{0xFFFF}, uint16_t{0x0000}, uint16_t{0x07E0}}) {
      fillFramePattern();
      std::vector<uint16_t> expected = frameCopy();
      referenceSmallText(expected, c.text, c.x, c.y, colour);
      drawSmallText(c.text, c.x, c.y, colour);
      ASSERT_EQ(firstDifference(expected), "") << "colour " << colour;
    }
  }
}

}  // namespace
