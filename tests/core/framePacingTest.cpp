// Frame pacing on the virtual clock: a frame is due once more than 30 ms have
// passed since the previous one started, by the unsigned difference. Asking
// moves nothing; the frame itself takes its start tick (frameLoopTest).
#include <gtest/gtest.h>

#include "core/gameCore.h"
#include "platform/headless/headlessControl.h"
#include "state/gameState.h"
#include "support/caseNames.h"

namespace {

using zdtest::operator<<;

struct PacingCase {
  const char* what;
  uint32_t previousStart;
  uint32_t now;
  uint32_t expectedStart;
};

class FramePacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacingTest, IsDueAtTheFirstTickMoreThan30MsAfterThePrevious) {
  const PacingCase& c = GetParam();
  headlessReset();
  headlessSetTick(c.now);
  game.lastFrameTick = c.previousStart;
  // The desktop and headless hosts' wait: sleep as long as the answer says.
  while (const uint32_t wait = coreMsUntilFrameDue()) platformSleep(wait);
  EXPECT_EQ(c.expectedStart, platformTicks());
  EXPECT_EQ(c.previousStart, game.lastFrameTick) << "asking moves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacingTest,
    ::testing::Values(PacingCase{"first frame at once, however long the machine ran", 0, 1000,
                                 1000},
                      PacingCase{"first frame right after boot waits for tick 31", 0, 10, 31},
                      PacingCase{"next frame exactly 31 ms later", 1000, 1000, 1031},
                      PacingCase{"30 ms is not enough", 1000, 1030, 1031},
                      PacingCase{"a late frame is followed at once", 1000, 1100, 1100},
                      PacingCase{"wrap-around between frames keeps the true interval", 0xFFFFFFF0u,
                                 0xFFFFFFF0u, 0x0000000Fu},
                      PacingCase{"wrap-around after a late frame does not stall", 0xFFFFFFF0u,
                                 0x00000020u, 0x00000020u}),
    zdtest::CaseName());

TEST(FramePacing, AskingTooEarlySaysHowLongToWaitAndAskingAgainSaysTheSame) {
  headlessReset();
  headlessSetTick(1020);
  game.lastFrameTick = 1000;
  EXPECT_EQ(11u, coreMsUntilFrameDue());
  EXPECT_EQ(11u, coreMsUntilFrameDue());
  headlessSetTick(1031);
  EXPECT_EQ(0u, coreMsUntilFrameDue());
  EXPECT_EQ(0u, coreMsUntilFrameDue());
  EXPECT_EQ(1000u, game.lastFrameTick);
}

}  // namespace
