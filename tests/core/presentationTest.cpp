// Presentation: the FrameBuffer copied into display memory through two signed
// pitches, and the message drain that follows it.
#include <gtest/gtest.h>

#include <cstring>

#include "core/window.h"
#include "platform/common/displayLayout.h"
#include "platform/headless/headlessControl.h"
#include "shell/frameBuffer.h"
#include "shell/keyLatch.h"
#include "support/caseNames.h"

namespace {

// A distinct value for every pixel.
uint16_t pattern(int column, int row) { return static_cast<uint16_t>(row * 176 + column + 1); }

// The offset counts bytes from headlessDisplayMemory() and can be negative: with an x pitch of -3,
// pixel (1, 0) lies at -4. The copy by memcpy needs no cast to a 16-bit pointer.
uint16_t displayedAt(int64_t offset) {
  uint16_t pixel = 0;
  std::memcpy(&pixel, headlessDisplayMemory() + offset, sizeof pixel);
  return pixel;
}

struct PitchCase {
  int32_t xPitch;
  int32_t yPitch;
  // Where pixel (c, r) must land, written out as the phone's rule states it.
  int64_t (*expectedOffset)(int c, int r);
};

// GoogleTest finds this by the argument's type and prints the pitches in a failure instead of the
// struct's raw bytes.
void PrintTo(const PitchCase& c, std::ostream* os) {
  *os << "x " << c.xPitch << ", y " << c.yPitch;
}

class PresentationTest : public ::testing::TestWithParam<PitchCase> {
 protected:
  void SetUp() override { headlessReset(); }
  void TearDown() override { destroyGameWindow(); }
};

TEST_P(PresentationTest, EveryPixelLandsWhereItsPitchesSay) {
  const PitchCase& c = GetParam();
  headlessSetPitches(c.xPitch, c.yPitch);
  ASSERT_TRUE(createGameWindow());
  for (int r = 0; r < kFrameHeight; ++r) {
    for (int col = 0; col < kFrameWidth; ++col)
      game.FrameBuffer[r * kFrameWidth + col] = pattern(col, r);
  }
  presentFrame();
  // Checked after the whole picture is presented, so a pixel overwritten by a later one shows up
  // too. The pattern starts at 1, so a place still at zero cannot match.
  for (int r = 0; r < kFrameHeight; ++r) {
    for (int col = 0; col < kFrameWidth; ++col) {
      ASSERT_EQ(pattern(col, r), displayedAt(c.expectedOffset(col, r)))
          << "pixel (" << col << ", " << r << ")";
    }
  }
}

// An odd pitch loses its lowest bit: 3 acts as 2, 353 as 352, -3 as -4 and -353 as -354. A
// negative y pitch starts the picture at byte 440; a negative x pitch does not move the start.
INSTANTIATE_TEST_SUITE_P(
    Pitches, PresentationTest,
    ::testing::Values(
        PitchCase{2, 352, [](int c, int r) { return int64_t{352} * r + 2 * c; }},
        PitchCase{440, -2, [](int c, int r) { return 440 + int64_t{440} * c - 2 * r; }},
        PitchCase{3, 353, [](int c, int r) { return int64_t{352} * r + 2 * c; }},
        PitchCase{-3, 704, [](int c, int r) { return int64_t{704} * r - 4 * c; }},
        PitchCase{2, -353, [](int c, int r) { return 440 - int64_t{354} * r + 2 * c; }}),
    zdtest::CaseName());

TEST(PresentedPixelOffset, RoundsOddPitchesAwayFromZeroWhenNegative) {
  EXPECT_EQ(2, displayPixelOffset(1, 0, 3, 352));
  EXPECT_EQ(-4, displayPixelOffset(1, 0, -3, 352));
  // Both rules at once: the start moves to 440 and the pitch of -3 becomes -4, so row 1 begins at
  // 436.
  EXPECT_EQ(440 - 4, displayPixelOffset(0, 1, 2, -3));
}

class DrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset();
    // The latch is part of the global game state, so a key held in an earlier test would otherwise
    // still count as held.
    game.keyLatch = KeyLatch{};
    // A fatal failure in SetUp makes GoogleTest skip the test body.
    ASSERT_TRUE(createGameWindow());
  }
  void TearDown() override { destroyGameWindow(); }
};

TEST_F(DrainTest, APaintRequestAloneIsLeftWaiting) {
  headlessPostMessage(MessageKind::Paint, 0);
  presentAndDrain();
  EXPECT_EQ(1, headlessPendingMessages());
  EXPECT_EQ(1, headlessPresentCount());
}

TEST_F(DrainTest, KeysBehindAPaintRequestAreStillHandled) {
  headlessPostMessage(MessageKind::Paint, 0);
  // The code comes from the game's own key table, so the test does not depend on which key is
  // bound to Left.
  headlessPostMessage(MessageKind::KeyDown, game.keyCodes[static_cast<int>(GameKey::Left)]);
  presentAndDrain();
  EXPECT_TRUE(held(GameKey::Left));
  // The message left over is the paint request, which the drain passed by to reach the key.
  EXPECT_EQ(1, headlessPendingMessages());
}

TEST_F(DrainTest, ClosingTheWindowReleasesTheFrameBufferAndStopsPresenting) {
  headlessPostMessage(MessageKind::Close, 0);
  presentAndDrain();
  EXPECT_FALSE(gameWindowExists());
  EXPECT_FALSE(game.frameBufferAlive);
  const int32_t presents = headlessPresentCount();
  presentFrame();
  EXPECT_EQ(presents, headlessPresentCount());
}

TEST_F(DrainTest, TheDrainDoesNotWaitWhenNothingIsWaiting) {
  presentAndDrain();
  EXPECT_EQ(0, headlessPendingMessages());
  // The virtual clock reads 1000 after headlessReset, and any sleep in the drain would have moved
  // it on.
  EXPECT_EQ(1000u, platformTicks());
}

}  // namespace
