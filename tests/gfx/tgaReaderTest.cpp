// The TGA reader: colour conversion, row order, and files that are short,
// empty, too long or cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/tgaReader.h"
#include "gfxFixtures.h"

namespace {

// Loads small TGA files through loadTga and compares the 16-bit pixels with colours worked out
// from the same map. makeTga builds the bytes, writeBytes puts them in a TempFolder, and the
// caller, not the test of a header, supplies width and height to loadTga. Where a load may write
// nothing or must write black, the buffer starts out as kUntouched, a value that is neither black
// nor a result expected here, so a skipped pixel shows up.
constexpr uint16_t kUntouched = 0x1234;

struct ConversionCase {
  MapEntry entry;
  uint16_t expected;
};

// Read back through a file, so the map's byte order (blue, green, red) counts.
TEST(TgaReader, ConvertsMapEntriesByTruncation) {
  // Red keeps its top 5 bits, green 6 and blue 5. The last case has blue 0x10, green 0x20 and red
  // 0x30, which shift down to 2, 8 and 6: 0x3000 + 0x0100 + 0x0002 = 0x3102.
  const ConversionCase cases[] = {
      {{0xFF, 0xFF, 0xFF}, 0xFFFF}, {{0x00, 0x00, 0xFF}, 0xF800}, {{0x07, 0x03, 0x07}, 0x0000},
      {{0x08, 0x04, 0x08}, 0x0821}, {{0x10, 0x20, 0x30}, 0x3102},
  };
  constexpr int kCount = sizeof cases / sizeof cases[0];
  ColourMap map{};
  std::vector<uint8_t> indices;
  for (int i = 0; i < kCount; ++i) {
    map[i] = cases[i].entry;
    indices.push_back(static_cast<uint8_t>(i));
  }
  TempFolder folder;
  writeBytes(folder.file("row.tga"), makeTga(kCount, 1, map, indices));
  uint16_t pixels[kCount];
  // ASSERT ends the test on a failed load, since pixels has no initial values to compare.
  ASSERT_TRUE(loadTga(folder.file("row.tga").c_str(), kCount, 1, pixels));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(pixels[i], cases[i].expected) << "entry " << i;
}

TEST(TgaReader, NearRedColoursBecomeTheKeyAndNoOthers) {
  for (int red = 0xF0; red <= 0xFF; ++red) {
    for (int green = 0; green <= 0x07; ++green) {
      for (int blue = 0; blue <= 0x0F; ++blue) {
        // These bounds are where truncation drops the difference from pure red: red 0xF8, green 3,
        // blue 7 still gives 0xF800, while green 4 gives 0xF820. The loops run over both sides of
        // each bound.
        const bool key = red >= 0xF8 && green < 0x04 && blue < 0x08;
        const uint16_t pixel = convertMapEntry(
            static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red));
        EXPECT_EQ(pixel == ColourKey, key) << red << "," << green << "," << blue;
      }
    }
  }
}

TEST(TgaReader, FileRowsRunBottomUp) {
  const ColourMap map = distinctMap();
  TempFolder folder;
  writeBytes(folder.file("square.tga"), makeTga(2, 2, map, {1, 2, 3, 4}));
  uint16_t pixels[4];
  ASSERT_TRUE(loadTga(folder.file("square.tga").c_str(), 2, 2, pixels));
  auto colour = [&](int i) { return convertMapEntry(map[i].blue, map[i].green, map[i].red); };
  // The file's first row, indices 1 and 2, is the bottom of the picture, so it lands in pixels 2
  // and 3; within a row the order stays left to right.
  EXPECT_EQ(pixels[0], colour(3));
  EXPECT_EQ(pixels[1], colour(4));
  EXPECT_EQ(pixels[2], colour(1));
  EXPECT_EQ(pixels[3], colour(2));
}

// Each index picks its own entry: no index is reserved, and the map starts at
// byte 18 exactly.
TEST(TgaReader, EveryIndexSelectsItsOwnEntry) {
  const ColourMap map = distinctMap();
  std::vector<uint8_t> indices(256);
  for (int i = 0; i < 256; ++i) indices[i] = static_cast<uint8_t>(i);
  TempFolder folder;
  writeBytes(folder.file("all.tga"), makeTga(256, 1, map, indices));
  std::vector<uint16_t> pixels(256);
  ASSERT_TRUE(loadTga(folder.file("all.tga").c_str(), 256, 1, pixels.data()));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(pixels[i], convertMapEntry(map[i].blue, map[i].green, map[i].red)) << i;
  }
}

TEST(TgaReader, TrailingBytesAreIgnored) {
  const ColourMap map = distinctMap();
  const std::vector<uint8_t> indices = {9, 8, 7, 6, 5, 4};
  std::vector<uint8_t> longer = makeTga(3, 2, map, indices);
  longer.insert(longer.end(), 10, 0xEE);
  TempFolder folder;
  writeBytes(folder.file("plain.tga"), makeTga(3, 2, map, indices));
  writeBytes(folder.file("longer.tga"), longer);
  uint16_t plain[6], extended[6];
  ASSERT_TRUE(loadTga(folder.file("plain.tga").c_str(), 3, 2, plain));
  ASSERT_TRUE(loadTga(folder.file("longer.tga").c_str(), 3, 2, extended));
  // Copied into vectors because comparing the arrays directly would compare their addresses.
  EXPECT_EQ(std::vector<uint16_t>(plain, plain + 6), std::vector<uint16_t>(extended, extended + 6));
}

// What a file lacks reads as zero bytes: index 0 of whatever map is there, and
// black where the map is missing too. Never leftovers of the heap.
TEST(TgaReader, ShortAndEmptyFilesGiveDefinitePixels) {
  ColourMap map = distinctMap();
  // Missing pixels read as index 0, so entry 0 must be black for one expected value to serve all
  // three cases.
  map[0] = {0, 0, 0};
  const std::vector<uint8_t> full = makeTga(4, 4, map, std::vector<uint8_t>(16, 5));
  const uint16_t five = convertMapEntry(map[5].blue, map[5].green, map[5].red);
  struct Case {
    const char* name;
    size_t bytes;
    int filledRows;  // bottom rows that the file still holds
  };
  // Pixels start at byte 786: 18 bytes of header and 256 map entries of 3 bytes. Eight more bytes
  // hold two rows of four; ten bytes end inside the header.
  const Case cases[] = {{"empty", 0, 0}, {"header only", 10, 0}, {"two rows", 786 + 8, 2}};
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(folder.file("short.tga"),
               std::vector<uint8_t>(full.begin(), full.begin() + c.bytes));
    std::vector<uint16_t> pixels(16, kUntouched);
    ASSERT_TRUE(loadTga(folder.file("short.tga").c_str(), 4, 4, pixels.data()));
    for (int r = 0; r < 4; ++r) {
      // With two rows present, r = 2 and 3 hold colour five and the top rows 0 and 1 are black,
      // because the file fills the picture from the bottom.
      const uint16_t expected = r >= 4 - c.filledRows ? five : 0x0000;
      for (int col = 0; col < 4; ++col) EXPECT_EQ(pixels[r * 4 + col], expected) << r << "," << col;
    }
  }
}

TEST(TgaReader, MissingFileInExistingFolderIsCreatedAndReadsBlack) {
  TempFolder folder;
  const std::string path = folder.file("absent.tga");
  std::vector<uint16_t> pixels(6, kUntouched);
  // A missing file counts as a success: it is created with no bytes and then reads like the empty
  // file above.
  EXPECT_TRUE(loadTga(path.c_str(), 3, 2, pixels.data()));
  EXPECT_EQ(pixels, std::vector<uint16_t>(6, 0x0000));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(TgaReader, UnopenableFileLeavesPixelsUntouched) {
  TempFolder folder;
  const std::string path = folder.file("noSuchFolder/image.tga");
  std::vector<uint16_t> pixels(6, kUntouched);
  // Here the parent folder is missing, so the file cannot be created either. The load must report
  // failure, write no pixel and make no folder.
  EXPECT_FALSE(loadTga(path.c_str(), 3, 2, pixels.data()));
  EXPECT_EQ(pixels, std::vector<uint16_t>(6, kUntouched));
  EXPECT_FALSE(std::filesystem::exists(folder.file("noSuchFolder")));
}

TEST(TgaReader, EmptyPathOpensNothing) {
  std::vector<uint16_t> pixels(4, kUntouched);
  EXPECT_FALSE(loadTga("", 2, 2, pixels.data()));
  EXPECT_EQ(pixels, std::vector<uint16_t>(4, kUntouched));
}

}  // namespace
