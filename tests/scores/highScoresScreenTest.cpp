// The HIGH SCORES screen: the rows, the top row's colour, the final score, leaving.
#include "core/screens.h"
#include "game/playState.h"
#include "scores/highScoreTable.h"
#include "screens/frontTestKit.h"

using namespace front;

namespace {

class HighScoresScreenTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    setDefaultHighScores();
    game.play.score = 0;
    game.play.showFinalScore = 0;
    game.currentScreen = ScreenId::HighScores;
  }
};

int rowTop(int i) { return 18 + 16 * i; }

TEST_F(HighScoresScreenTest, RowsShowScoresRightAlignedAndNames) {
  constexpr uint16_t kTopColour = 0x1234;
  RandomScript::install({kTopColour});
  highScoresFrame();
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const uint16_t colour = i == 0 ? kTopColour : kWhite;
    char score[16];
    std::snprintf(score, sizeof score, "%5d", 100 - 10 * i);
    EXPECT_EQ(readSmallText(2, rowTop(i), colour, 5), score) << i;
    EXPECT_EQ(readSmallText(50, rowTop(i), colour), "Zelby-Dog") << i;
    EXPECT_EQ(pixel(3, rowTop(i) + 8), colour) << "bold: drawn again one pixel over";
    EXPECT_EQ(pixel(51, rowTop(i) + 8), colour);
  }
  EXPECT_EQ(RandomScript::calls(), 1);  // one colour a frame
}

TEST_F(HighScoresScreenTest, TheTopRowChangesColourEveryFrame) {
  RandomScript::install({0x0111, 0x7222});
  highScoresFrame();
  EXPECT_EQ(pixel(50, rowTop(0) + 8), 0x0111);
  highScoresFrame();
  EXPECT_EQ(pixel(50, rowTop(0) + 8), 0x7222);
  EXPECT_EQ(pixel(50, rowTop(1) + 8), kWhite);
}

// Names from a damaged file may fill all 12 bytes; not one byte more is shown.
TEST_F(HighScoresScreenTest, ANameWithoutItsNulShowsTwelveCharacters) {
  std::memset(game.HighScoreTable, 'A', sizeof game.HighScoreTable);
  // Short scores keep the score column clear of the names; their first byte
  // (5) would show as a thirteenth character if the name ran on.
  for (HighScoreEntry& entry : game.HighScoreTable) setEntryScore(entry, 5);
  highScoresFrame();
  for (int i = 1; i < kHighScoreEntries; ++i) {
    EXPECT_EQ(readSmallText(50, rowTop(i), kWhite), std::string(12, 'A')) << i;
    EXPECT_EQ(readSmallText(2, rowTop(i), kWhite, 5), "    5");
  }
}

TEST_F(HighScoresScreenTest, ScoresOfAnyThirtyTwoBitValueAreShown) {
  setEntryScore(game.HighScoreTable[1], -2147483647 - 1);
  setEntryScore(game.HighScoreTable[2], 123456);
  // Eleven characters reach under the name column: no names to mix with.
  std::memset(game.HighScoreTable[1].name, 0, 12);
  std::memset(game.HighScoreTable[2].name, 0, 12);
  highScoresFrame();
  EXPECT_EQ(readSmallText(2, rowTop(1), kWhite, 11), "-2147483648");
  EXPECT_EQ(readSmallText(2, rowTop(2), kWhite, 6), "123456");
}

TEST_F(HighScoresScreenTest, TheFinalScoreShowsOnlyAfterAGame) {
  game.play.score = 345;
  highScoresFrame();
  EXPECT_FALSE(boxOf(kYellow).found());
  game.play.showFinalScore = 1;
  highScoresFrame();
  EXPECT_EQ(readSmallText(2, 181, kYellow), "Your score = ");
  EXPECT_EQ(readSmallText(110, 181, kYellow), "345");
  EXPECT_EQ(pixel(111, 189), kYellow);
}

TEST_F(HighScoresScreenTest, TitleAndBarFrameTheTable) {
  highScoresFrame();
  EXPECT_EQ(boxOf(glyphColour('G'), 0, 17).top, 4);  // HIGH SCORES at (0, 4)
  EXPECT_EQ(boxOf(glyphColour('G'), 0, 17).left, 32);
  EXPECT_EQ(boxOf(glyphColour('K')).left, 88);  // OK at (72, 201)
  EXPECT_EQ(pixel(0, 219), kMenuBar);
  EXPECT_EQ(pixel(175, 195), kBackdrop);
}

TEST_F(HighScoresScreenTest, EachConfirmingKeyLeavesForTheMenuTakingOnlyTheFirst) {
  game.play.showFinalScore = 1;
  keyDown(GameKey::ButtonB);
  keyDown(GameKey::Start);
  const int mark = headlessSoundCallCount();
  highScoresFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::Menu);
  EXPECT_EQ(game.play.showFinalScore, 0);
  EXPECT_EQ(soundsSince(mark), std::vector<int>{kBark});
  EXPECT_FALSE(pressLatched(GameKey::ButtonB));
  EXPECT_TRUE(pressLatched(GameKey::Start));  // for the menu
}

TEST_F(HighScoresScreenTest, WithoutAKeyTheTableStays) {
  keyDown(GameKey::ButtonC);
  tap(GameKey::Down);
  highScoresFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::HighScores);
}

}  // namespace
