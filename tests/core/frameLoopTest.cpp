// The frame loop as a host drives it, on the real start-up with the built game data.
#include <gtest/gtest.h>

#include "core/gameCore.h"
#include "core/window.h"
#include "platform/headless/headlessControl.h"
#include "support/headlessRun.h"
#include "state/gameState.h"

namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;  // start-up opens the high-score file: never the build's own

  void SetUp() override {
    headlessReset();
    headlessSetDataFolder(scratch.copyGameData().c_str());
    resetGameState();
  }
  void TearDown() override { coreShutdown(); }

  // One turn as the headless host takes it: wait on the virtual clock, then a frame.
  static bool frameTurn() {
    while (!coreFrameDue()) platformSleep(coreMsUntilFrameDue());
    return coreRunFrame();
  }
};

TEST_F(FrameLoopTest, StartUpEndsOnTheMenuWithTheSplashClearedFromThePicture) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  EXPECT_EQ(ScreenId::Menu, game.currentScreen);
  EXPECT_EQ(2, headlessPresentCount()) << "the blank display, then the splash";
  for (int i = 0; i < kFramePixels; ++i) ASSERT_EQ(0, game.FrameBuffer[i]) << "pixel " << i;
}

TEST_F(FrameLoopTest, ClosingTheWindowDuringTheSplashEndsTheGameBeforeAnyFrame) {
  headlessPostMessage(MessageKind::Close, 0);
  ASSERT_TRUE(coreStart(CoreOptions{}));
  EXPECT_FALSE(gameWindowExists());
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(0, game.framesRun);
}

TEST_F(FrameLoopTest, ClosingTheWindowMidGameEndsTheLoopAfterThatFrame) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  ASSERT_TRUE(frameTurn());
  headlessPostMessage(MessageKind::Close, 0);
  EXPECT_FALSE(frameTurn()) << "the frame that saw the close was the last";
  EXPECT_EQ(2, game.framesRun);
  const int32_t presents = headlessPresentCount();
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(2, game.framesRun) << "no frame function after the window is gone";
  EXPECT_EQ(presents, headlessPresentCount());
}

TEST_F(FrameLoopTest, AQuitRequestEndsTheLoopBeforeTheNextFrameFunction) {
  ASSERT_TRUE(coreStart(CoreOptions{}));
  ASSERT_TRUE(frameTurn());
  game.quitRequested = 1;
  EXPECT_FALSE(frameTurn());
  EXPECT_EQ(1, game.framesRun);
}

}  // namespace
