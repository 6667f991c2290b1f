// The frame loop as a host drives it, on the real start-up with the built game data.
#include <gtest/gtest.h>

#include "platform/headless/headlessControl.h"
#include "shell/frameBuffer.h"
#include "shell/gameLoop.h"
#include "shell/screens.h"
#include "shell/window.h"

namespace {

// Resets the headless platform before naming the data folder, then opens the window and presents
// once. That first presentation is the blank display counted in the start-up test. startGame() is
// left to the tests, so they can post messages ahead of it.
class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset();
    headlessSetDataFolder(ZD_BUILD_DIR);
    resetGameState();
    ASSERT_TRUE(createGameWindow());
    presentFrame();
  }
  void TearDown() override {
    shutdownGame();
    destroyGameWindow();
  }
};

TEST_F(FrameLoopTest, StartUpEndsOnTheMenuWithTheSplashClearedFromThePicture) {
  startGame();
  EXPECT_EQ(ScreenId::Menu, game.currentScreen);
  EXPECT_EQ(2, headlessPresentCount()) << "the blank display, then the splash";
  for (int i = 0; i < kFramePixels; ++i) ASSERT_EQ(0, game.FrameBuffer[i]) << "pixel " << i;
}

TEST_F(FrameLoopTest, ClosingTheWindowDuringTheSplashEndsTheGameBeforeAnyFrame) {
  // Posted before the start, so the message is already waiting when the splash handles messages.
  headlessPostMessage(MessageKind::Close, 0);
  startGame();
  EXPECT_FALSE(gameWindowExists());
  EXPECT_FALSE(runFrameTurn());
  EXPECT_EQ(0, game.framesRun);
}

TEST_F(FrameLoopTest, ClosingTheWindowMidGameEndsTheLoopAfterThatFrame) {
  startGame();
  ASSERT_TRUE(runFrameTurn());
  headlessPostMessage(MessageKind::Close, 0);
  EXPECT_FALSE(runFrameTurn()) << "the frame that saw the close was the last";
  EXPECT_EQ(2, game.framesRun);
  // Taken after the last real frame, so a further turn that presented anything would change the
  // count.
  const int32_t presents = headlessPresentCount();
  EXPECT_FALSE(runFrameTurn());
  EXPECT_EQ(2, game.framesRun) << "no frame function after the window is gone";
  EXPECT_EQ(presents, headlessPresentCount());
}

}  // namespace
