// The level-complete screen: the bobbing lines, the level named, going on.
#include "core/screens.h"
#include "game/playState.h"
#include "screens/frontTestKit.h"
#include "screens/wellDone.h"
#include "support/caseNames.h"

using namespace front;

namespace {

// Sets level 1, the second level counted from zero, as the state after finishing the first, with
// the lines at their middle height.
class WellDoneTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    game.bobAngle = 0;
    game.play.level = 1;
    game.currentScreen = ScreenId::WellDone;
  }
};

struct BobCase {
  int16_t angle;
  int upperTop;  // "PREPARE FOR"
  int lowerTop;  // "LEVEL n"
};

void PrintTo(const BobCase& c, std::ostream* os) { *os << "angle " << c.angle; }

class BobbingLines : public WellDoneTest, public ::testing::WithParamInterface<BobCase> {};

// 'P' is only in the upper line and 'V' only in the lower one.
TEST_P(BobbingLines, StandWhereTheSineOfTheAnglePutsThem) {
  game.bobAngle = GetParam().angle;
  wellDoneFrame();
  const Box upper = boxOf(glyphColour('P'));
  const Box lower = boxOf(glyphColour('V'));
  ASSERT_TRUE(upper.found());
  ASSERT_TRUE(lower.found());
  // The rows follow 92 + 60 * sine with the fraction cut off. At 3 degrees 95.14 gives 95; at 357
  // degrees 88.86 gives 88, not 89. At 90 degrees the expected row is 151, just short of the full
  // 152. The lower line keeps 20 rows below the upper one.
  EXPECT_EQ(upper.top, GetParam().upperTop);
  EXPECT_EQ(upper.left, 0);
  EXPECT_EQ(lower.top, GetParam().lowerTop);
  // V is the third letter of LEVEL, two 16-pixel cells after x = 32.
  EXPECT_EQ(lower.left, 32 + 2 * 16);
}

INSTANTIATE_TEST_SUITE_P(Angles, BobbingLines,
                         ::testing::Values(BobCase{0, 92, 112}, BobCase{3, 95, 115},
                                           BobCase{90, 151, 171}, BobCase{180, 92, 112},
                                           BobCase{270, 32, 52}, BobCase{357, 88, 108}),
                         zdtest::CaseName());

TEST_F(WellDoneTest, TheAngleAdvancesThreeDegreesAFrameAndWraps) {
  // Two steps before the wrap: 354 goes to 357, and the next step would make 360, which is stored
  // as 0.
  game.bobAngle = 354;
  wellDoneFrame();
  EXPECT_EQ(game.bobAngle, 357);
  wellDoneFrame();
  EXPECT_EQ(game.bobAngle, 0);
  EXPECT_EQ(game.currentScreen, ScreenId::WellDone);  // never times out
}

TEST_F(WellDoneTest, AfterTheFirstLevelTheScreenAnnouncesLevelTwo) {
  wellDoneFrame();
  const Box digit = boxOf(glyphColour('2'));
  ASSERT_TRUE(digit.found());
  // The digit comes after the five letters and a space, six cells from x = 32. It is level + 1, so
  // the stored 1 is shown as 2.
  EXPECT_EQ(digit.left, 32 + 6 * 16);
  EXPECT_EQ(digit.top, 112);
  EXPECT_EQ(boxOf(glyphColour('W')).top, 2);    // WELLDONE!!
  EXPECT_EQ(boxOf(glyphColour('K')).top, 201);  // OK on the bar
  EXPECT_EQ(pixel(0, 219), kMenuBar);
}

TEST_F(WellDoneTest, AConfirmBuildsTheNextLevelAndReturnsToTheGame) {
  game.play.level = 2;
  game.play.showFinalScore = 1;
  // A width of 0 cannot pass for the built maze, which is 40 wide for this level.
  game.play.mazeWidth = 0;
  keyDown(GameKey::Start);
  const int mark = headlessSoundCallCount();
  wellDoneFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::Play);
  // The level number already names the level to come, so confirming builds it without counting up
  // again.
  EXPECT_EQ(game.play.level, 2);
  EXPECT_EQ(game.play.mazeWidth, 40);  // the level it announced
  EXPECT_EQ(game.play.showFinalScore, 0);
  EXPECT_EQ(soundsSince(mark), std::vector<int>{kBark});
}

TEST_F(WellDoneTest, WithAAndStartLatchedOnlyAIsTaken) {
  keyDown(GameKey::ButtonA);
  keyDown(GameKey::Start);
  wellDoneFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::Play);
  EXPECT_FALSE(pressLatched(GameKey::ButtonA));
  // Start stays latched for the next screen, as one frame takes one confirming press.
  EXPECT_TRUE(pressLatched(GameKey::Start));
}

TEST_F(WellDoneTest, DirectionsAndButtonCDoNothing) {
  for (GameKey key : {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right}) keyDown(key);
  keyDown(GameKey::ButtonC);
  const int mark = headlessSoundCallCount();
  wellDoneFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::WellDone);
  EXPECT_TRUE(soundsSince(mark).empty());
}

}  // namespace
