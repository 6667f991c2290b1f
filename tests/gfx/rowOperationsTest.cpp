// Clearing, backgrounds, bars and the inversions.
#include <gtest/gtest.h>

#include "gfx/blitters.h"
#include "gfxFixtures.h"

namespace {

// Checks the operations that work on whole rows or on a rectangle of the frame: clearing, copying
// in images as wide as the frame, and inverting. The fixture reserves the images and gives four of
// them and the frame patterns of their own. A test keeps a copy of the frame or works out the
// expected pixels, runs the operation and compares, including the pixels that must not change. The
// frame is one shared buffer, so the bar test refills it before each case.
void fillPattern(const Image& image, uint16_t seed) {
  for (int i = 0; i < image.width * image.height; ++i) {
    image.pixels[i] = static_cast<uint16_t>(seed + i * 37);
  }
}

// The step of 13 is odd, so no two pixels of the frame are equal, and a row written one place off
// shows.
void fillFramePattern() {
  for (int i = 0; i < kFramePixels; ++i) game.FrameBuffer[i] = static_cast<uint16_t>(i * 13 + 5);
}

class RowOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(reserveAssetMemory());
    // The seeds differ, so the same position holds a different value in each image and the wrong
    // image is noticed.
    fillPattern(backdrop, 1);
    fillPattern(menuBackground, 2);
    fillPattern(menuBar, 3);
    fillPattern(statusPanel, 4);
    fillFramePattern();
  }
  void TearDown() override { releaseAssets(); }
};

TEST_F(RowOperationsTest, ClearFrameRepeatsTheByte) {
  for (int value : {0x00, 0x12, 0xFF}) {
    clearFrame(static_cast<uint8_t>(value));
    // Multiplying by 257 puts the byte in both halves of the pixel: 0x12 becomes 0x1212.
    EXPECT_EQ(frameCopy(), std::vector<uint16_t>(kFramePixels, static_cast<uint16_t>(value * 257)));
  }
}

TEST_F(RowOperationsTest, BackgroundCoversTheWholeFrame) {
  drawBackground(backdrop);
  EXPECT_EQ(frameCopy(), std::vector<uint16_t>(backdrop.pixels, backdrop.pixels + kFramePixels));
}

// Rows top to top + height - 1 come from the image, plain or inverted; the
// rest of the frame is untouched.
TEST_F(RowOperationsTest, BarsReplaceExactlyTheirRows) {
  struct Case {
    const char* name;
    const Image* image;
    int height, top;
    bool inverted;
  };
  // Three of the bars end exactly on the last row: 197 + 23 and 176 + 44 are both 220.
  const Case cases[] = {
      {"menu background", &menuBackground, 141, 0, false},
      {"bottom bar", &menuBar, 23, 197, false},
      {"status panel", &statusPanel, 44, 176, false},
      {"inverted menu bar", &menuBar, 23, 50, true},
      {"inverted bar at the bottom", &menuBar, 23, 197, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fillFramePattern();
    const std::vector<uint16_t> before = frameCopy();
    if (c.inverted) {
      drawBarInverted(*c.image, c.height, c.top);
    } else {
      drawBar(*c.image, c.height, c.top);
    }
    int mismatches = 0;
    for (int i = 0; i < kFramePixels; ++i) {
      const int row = i / kFrameWidth;
      uint16_t expected = before[i];
      if (row >= c.top && row < c.top + c.height) {
        // The image's row 0 belongs at c.top, so that many frame rows are taken off the index:
        // with top 197, frame pixel 197 * kFrameWidth + 5 takes image pixel 5.
        const uint16_t source = c.image->pixels[i - c.top * kFrameWidth];
        expected = c.inverted ? static_cast<uint16_t>(~source) : source;
      }
      if (game.FrameBuffer[i] != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(RowOperationsTest, InvertRowsTouchesOnlyItsBandAndUndoesItself) {
  clearFrame(0);
  invertRows(40, 16);
  for (int y = 0; y < kFrameHeight; ++y) {
    const uint16_t expected = (y >= 40 && y < 56) ? 0xFFFF : 0x0000;
    // The first and last columns are enough to show a band that starts or ends in the middle of a
    // row.
    EXPECT_EQ(framePixel(0, y), expected) << y;
    EXPECT_EQ(framePixel(kFrameWidth - 1, y), expected) << y;
  }
  fillFramePattern();
  const std::vector<uint16_t> before = frameCopy();
  invertRows(200, 20);
  // Without this check an invertRows that did nothing would pass the one after it.
  EXPECT_NE(frameCopy(), before);
  invertRows(200, 20);
  EXPECT_EQ(frameCopy(), before);
}

TEST_F(RowOperationsTest, InvertRectTouchesOnlyItsRectangle) {
  const std::vector<uint16_t> before = frameCopy();
  invertRect(30, 40, 20, 16);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inside = x >= 30 && x < 50 && y >= 40 && y < 56;
      const uint16_t old = before[y * kFrameWidth + x];
      // The cast is needed because ~ works on an int: for 0x0012 it gives 0xFFFFFFED, which no
      // 16-bit pixel equals, where 0xFFED is meant.
      ASSERT_EQ(framePixel(x, y), inside ? static_cast<uint16_t>(~old) : old) << x << "," << y;
    }
  }
  invertRect(30, 40, 20, 16);
  EXPECT_EQ(frameCopy(), before);
}

}  // namespace
