// The frame loop as a host drives it, on the real start-up with the built game
// data: pacing, the script feed, the presented-frame report, the end.
#include <gtest/gtest.h>

#include <vector>

#include "core/gameCore.h"
#include "core/window.h"
#include "platform/headless/headlessControl.h"
#include "script/scriptPlayer.h"
#include "state/gameState.h"
#include "support/caseNames.h"
#include "support/headlessRun.h"

namespace {

using zdtest::operator<<;

// Each test calls coreStart itself, since some must post a message or fill in CoreOptions before
// start-up runs.
class FrameLoopTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;  // start-up opens the high-score file: never the build's own

  void SetUp() override {
    headlessReset();
    headlessSetDataFolder(scratch.copyGameData().c_str());
    resetGameState();
  }
  // Runs even when a failed ASSERT has left the test early, so no test leaves a started core
  // behind for the next one.
  void TearDown() override { coreShutdown(); }

  // One turn as the headless host takes it: wait on the virtual clock, then a frame.
  static bool frameTurn() {
    while (const uint32_t wait = coreMsUntilFrameDue()) platformSleep(wait);
    // False means the loop has ended. Calling again after that is allowed: it gives false again
    // and runs no frame function.
    return coreRunFrame();
  }
};

TEST_F(FrameLoopTest, StartUpEndsOnTheMenuWithTheSplashClearedFromThePicture) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  EXPECT_EQ(ScreenId::Menu, game.currentScreen);
  EXPECT_EQ(2, headlessPresentCount()) << "the blank display, then the splash";
  // Two presentations were counted, so the clearing has reached the FrameBuffer but not yet the
  // display. ASSERT stops at the first wrong pixel instead of printing a failure for each one.
  for (int i = 0; i < kFramePixels; ++i) ASSERT_EQ(0, game.FrameBuffer[i]) << "pixel " << i;
}

TEST_F(FrameLoopTest, ClosingTheWindowDuringTheSplashEndsTheGameBeforeAnyFrame) {
  // Posted before coreStart, so that the message drain after the splash finds it. Start-up still
  // returns true: a closed window is no failed start, and the host learns of it from the first
  // frameTurn.
  headlessPostMessage(MessageKind::Close, 0);
  ASSERT_TRUE(coreStart(CoreOptions{}));
  EXPECT_FALSE(gameWindowExists());
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(0, game.framesRun);
}

TEST_F(FrameLoopTest, ClosingTheWindowMidGameEndsTheLoopAfterThatFrame) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  ASSERT_TRUE(frameTurn());
  // The close waits in the queue until the drain that follows the second frame's presentation.
  // That frame's function has run by then, which is why framesRun reaches 2 although the turn
  // returns false.
  headlessPostMessage(MessageKind::Close, 0);
  EXPECT_FALSE(frameTurn()) << "the frame that saw the close was the last";
  EXPECT_EQ(2, game.framesRun);
  const int32_t presents = headlessPresentCount();
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(2, game.framesRun) << "no frame function after the window is gone";
  EXPECT_EQ(presents, headlessPresentCount());
}

// Unlike a closed window, which is noticed after a frame, quitRequested is looked at before the
// frame function, so framesRun stays at 1.
TEST_F(FrameLoopTest, AQuitRequestEndsTheLoopBeforeTheNextFrameFunction) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  ASSERT_TRUE(frameTurn());
  game.quitRequested = 1;
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(1, game.framesRun);
}

// What the host saw at each report: the frame, the frames counted, the
// presentations and the messages still waiting for the drain.
struct Report {
  int32_t frame;
  // Already includes the reported frame, so it is frame + 1.
  int32_t framesRun;
  int32_t presents;
  int pending;
  bool operator==(const Report& o) const {
    return frame == o.frame && framesRun == o.framesRun && presents == o.presents &&
           pending == o.pending;
  }
};
// Global because noteReport is a plain function with no object to write to. A test must clear it
// before coreStart.
std::vector<Report> reports;

void noteReport(int32_t frame) {
  reports.push_back({frame, game.framesRun, headlessPresentCount(), headlessPendingMessages()});
}

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << "{frame " << r.frame << ", run " << r.framesRun << ", presents " << r.presents
             << ", pending " << r.pending << "}";
}

// Events of frames 0, 2 (two) and 3: frame F + 1's wait in the queue when
// frame F is reported, and frame 0's went to the splash's drain.
TEST_F(FrameLoopTest, EachFrameIsReportedOnceAsPresentedWithTheNextFramesKeysWaiting) {
  InputScript script;
  // Listed out of frame order: the expected counts hold only if the events are played by frame
  // number and not by their place in the list.
  script.events = {{3, false, GameKey::Up},
                   {0, true, GameKey::Up},
                   {2, true, GameKey::Left},
                   {2, true, GameKey::Right}};
  ScriptPlayer player(script);
  CoreOptions options;
  // The options hold a pointer, so the player must outlive every frame turn.
  options.script = &player;
  options.framePresented = noteReport;
  reports.clear();
  ASSERT_TRUE(coreStart(options));
  EXPECT_EQ(0, headlessPendingMessages()) << "frame 0's key was handled before frame 0";
  EXPECT_TRUE(reports.empty()) << "the splash is no frame";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(frameTurn());
  // Start-up made two presentations, so frame 0's is the third. At frame 1's report both of frame
  // 2's keys wait, at frame 2's the one release of frame 3, and after frames 0 and 3 nothing, as
  // frames 1 and 4 have no events.
  const std::vector<Report> expected = {{0, 1, 3, 0}, {1, 2, 4, 2}, {2, 3, 5, 1}, {3, 4, 6, 0}};
  EXPECT_EQ(expected, reports);
  EXPECT_EQ(0, headlessPendingMessages());
}

TEST_F(FrameLoopTest, AFrameTakesItsStartTickAndALateOneIsDueAtOnce) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  headlessSetTick(5000);
  // Called without frameTurn's wait, so the clock still stands at 5000 when the frame takes its
  // tick. The next frame is due at 5031, the first tick more than 30 ms later.
  ASSERT_TRUE(coreRunFrame());
  EXPECT_EQ(5000u, game.lastFrameTick);
  EXPECT_EQ(31u, coreMsUntilFrameDue());
  headlessSetTick(9000);
  EXPECT_EQ(0u, coreMsUntilFrameDue());
}

struct SeedCase {
  const char* what;
  // Optional, because 0 is a valid seed and cannot stand for "none given".
  std::optional<uint32_t> hostSeed;
  std::optional<uint32_t> scriptSeed;
  uint32_t expected;
};

class SeedChoiceTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedChoiceTest, TheHostsSeedThenTheScriptsThenTheTickCount) {
  const SeedCase& c = GetParam();
  headlessReset();
  // Differs from every seed in the cases, so the result shows which source was used.
  headlessSetTick(4321);
  InputScript script;
  script.seed = c.scriptSeed;
  ScriptPlayer player(script);
  CoreOptions options;
  options.seed = c.hostSeed;
  options.script = &player;
  EXPECT_EQ(c.expected, coreChooseSeed(options));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedChoiceTest,
                         ::testing::Values(SeedCase{"the host's over the script's", 7, 9, 7},
                                           SeedCase{"the script's when the host names none",
                                                    std::nullopt, 9, 9},
                                           SeedCase{"a seed of 0 is a seed", 0, 9, 0},
                                           SeedCase{"the tick count when neither does",
                                                    std::nullopt, std::nullopt, 4321}),
                         zdtest::CaseName());

// Here options.script keeps its default, where the cases above pass a player that may have no
// seed.
TEST(SeedChoice, WithoutAScriptTheTickCount) {
  headlessReset();
  headlessSetTick(77);
  EXPECT_EQ(77u, coreChooseSeed(CoreOptions{}));
}

}  // namespace
