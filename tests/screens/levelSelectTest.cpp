// The level select: the band, the cursor and starting the chosen level.
#include <algorithm>

#include "core/screens.h"
#include "game/playState.h"
#include "screens/frontTestKit.h"
#include "screens/levelSelect.h"

using namespace front;

namespace {

class LevelSelectTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    game.levelSelection = 0;
    game.currentScreen = ScreenId::SelectLevel;
  }
};

// Column 0 holds nothing but the backdrop, inverted inside the band.
std::vector<int> invertedRowsAtTheLeftEdge() {
  std::vector<int> rows;
  for (int y = 0; y < kFrameHeight; ++y) {
    // The complement of a 16-bit value is computed as an int, so it must be cut back to 16 bits or
    // it would never equal a pixel. A row that is neither plain nor inverted backdrop fails the
    // test with its number.
    if (pixel(0, y) == static_cast<uint16_t>(~kBackdrop))
      rows.push_back(y);
    else
      EXPECT_EQ(pixel(0, y), kBackdrop) << "row " << y;
  }
  return rows;
}

TEST_F(LevelSelectTest, TheBandCoversTwentyRowsBehindTheChosenLine) {
  for (int32_t chosen : {0, 4, 8}) {
    game.levelSelection = chosen;
    selectLevelFrame();
    const std::vector<int> rows = invertedRowsAtTheLeftEdge();
    ASSERT_EQ(rows.size(), 20u) << "line " << chosen;
    EXPECT_EQ(rows.front(), 25 + 20 * chosen);
    EXPECT_EQ(rows.back(), 44 + 20 * chosen);
  }
}

// The band is drawn before the texts, so the level lines are not inverted.
TEST_F(LevelSelectTest, LevelLinesStandInsideTheirBandPlaces) {
  selectLevelFrame();
  for (int k = 1; k <= 9; ++k) {
    const char digit = static_cast<char>('0' + k);
    // The search starts at row 20 to keep out of the title.
    const Box box = boxOf(glyphColour(digit), 20, 219);
    ASSERT_TRUE(box.found()) << k;
    // The digit follows six cells of 16 pixels, so it stands at x = 126. Its top is two rows below
    // the top of its band place, for example 27 against 25 for the first line.
    EXPECT_EQ(box.left, 30 + 6 * 16);
    EXPECT_EQ(box.top, 27 + 20 * (k - 1));
  }
  EXPECT_EQ(boxOf(glyphColour('S'), 0, 24).left, 3);  // the title in 14-wide cells
}

TEST_F(LevelSelectTest, DownAtTheLastLineAndUpAtTheFirstAreConsumedWithoutAClick) {
  game.levelSelection = 8;
  tap(GameKey::Down);
  int mark = headlessSoundCallCount();
  selectLevelFrame();
  EXPECT_EQ(game.levelSelection, 8);
  EXPECT_TRUE(soundsSince(mark).empty());
  // The release is gone although it moved nothing, so it cannot act in a later frame.
  EXPECT_FALSE(takeRelease(GameKey::Down));

  game.levelSelection = 0;
  tap(GameKey::Up);
  tap(GameKey::Down);
  mark = headlessSoundCallCount();
  selectLevelFrame();
  EXPECT_EQ(game.levelSelection, 1);
  EXPECT_EQ(soundsSince(mark), std::vector<int>{kClick});
}

TEST_F(LevelSelectTest, ConfirmingTheNinthLineStartsLevelEight) {
  game.levelSelection = 8;
  // A width of 0 makes it visible that the level has been built, not merely selected.
  game.play.mazeWidth = 0;
  keyDown(GameKey::ButtonA);
  const int mark = headlessSoundCallCount();
  selectLevelFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::Play);
  EXPECT_EQ(game.play.level, 8);
  EXPECT_GT(game.play.mazeWidth, 0);  // the level was built
  EXPECT_EQ(soundsSince(mark), std::vector<int>{kBark});
  EXPECT_EQ(game.levelSelection, 8);  // offered first next time
}

TEST_F(LevelSelectTest, ADownReleaseAndAConfirmInOneFrameStartTheLineBelow) {
  game.levelSelection = 3;
  tap(GameKey::Down);
  keyDown(GameKey::Start);
  const int mark = headlessSoundCallCount();
  selectLevelFrame();
  EXPECT_EQ(game.play.level, 4);
  EXPECT_EQ(soundsSince(mark), (std::vector<int>{kClick, kBark}));
}

// One confirming press is taken, the first of A, B, Start; the rest stay latched.
TEST_F(LevelSelectTest, OnlyTheFirstLatchedConfirmingKeyIsTaken) {
  // The keys pressed before the frame, and those that must still be latched after it.
  struct Latched {
    std::vector<GameKey> keys;
    std::vector<GameKey> left;
  };
  const Latched cases[] = {
      {{GameKey::ButtonA, GameKey::Start}, {GameKey::Start}},
      {{GameKey::ButtonB, GameKey::Start}, {GameKey::Start}},
      {{GameKey::ButtonA, GameKey::ButtonB, GameKey::Start}, {GameKey::ButtonB, GameKey::Start}},
      {{GameKey::Start}, {}},
  };
  for (const Latched& c : cases) {
    // Keys left latched by the previous case would confirm this one too, so the latch is emptied
    // and the screen put back first.
    std::memset(&game.keyLatch, 0, sizeof game.keyLatch);
    game.currentScreen = ScreenId::SelectLevel;
    for (GameKey key : c.keys) keyDown(key);
    selectLevelFrame();
    EXPECT_EQ(game.currentScreen, ScreenId::Play);
    for (GameKey key : {GameKey::ButtonA, GameKey::ButtonB, GameKey::Start}) {
      const bool expected = std::find(c.left.begin(), c.left.end(), key) != c.left.end();
      EXPECT_EQ(pressLatched(key), expected) << gameKeyName(key);
    }
  }
}

TEST_F(LevelSelectTest, WithoutAConfirmTheScreenStays) {
  keyDown(GameKey::ButtonC);
  tap(GameKey::Left);
  selectLevelFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::SelectLevel);
}

}  // namespace
