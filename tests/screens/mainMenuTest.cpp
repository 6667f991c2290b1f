// The main menu: its key releases, its items, its bars and the chase strip.
#include "core/screens.h"
#include "game/playState.h"
#include "screens/frontTestKit.h"
#include "screens/mainMenu.h"
#include "support/caseNames.h"

using namespace front;

namespace {

using zdtest::operator<<;

// The menu keeps its choice and the chase from frame to frame, so all of that state is set to zero
// here. Tests can then count frames from a known start: item 0 chosen and the dog at the left edge
// in phase 0.
class MainMenuTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    game.menuSelection = 0;
    game.chasePhase = 0;
    game.chasePos = 0;
    game.chaseDogFrame = 0;
    game.currentScreen = ScreenId::Menu;
    game.quitRequested = 0;
  }
};

// The taps made before one single frame, the item chosen before and after it, and the number of
// clicks that frame must play.
struct ReleaseCase {
  const char* what;
  int32_t from;
  int upTaps;
  int downTaps;
  int32_t expected;
  int clicks;
};

class MenuReleases : public MainMenuTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MenuReleases, MoveTheChoiceOncePerLatchedRelease) {
  const ReleaseCase& c = GetParam();
  game.menuSelection = c.from;
  for (int i = 0; i < c.upTaps; ++i) tap(GameKey::Up);
  for (int i = 0; i < c.downTaps; ++i) tap(GameKey::Down);
  // Taken after the taps, so that just the sounds of the frame itself are compared.
  const int mark = headlessSoundCallCount();
  menuFrame();
  EXPECT_EQ(game.menuSelection, c.expected);
  // The round brackets matter: they build a list of c.clicks equal entries, where braces would
  // make a list of the two numbers themselves.
  EXPECT_EQ(soundsSince(mark), std::vector<int>(c.clicks, kClick));
  EXPECT_EQ(game.currentScreen, ScreenId::Menu);
}

// The cases with both keys fix the order, Up before Down. From item 0 the Up is used up without
// effect and Down then leads to item 1 with one click; from item 2 the choice goes to 1 and back
// to 2 with two clicks. Two taps of one key before the frame count as one, so 3 becomes 2 and not
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuReleases,
    ::testing::Values(ReleaseCase{"UpFromTheMiddle", 2, 1, 0, 1, 1},
                      ReleaseCase{"DownFromTheMiddle", 1, 0, 1, 2, 1},
                      ReleaseCase{"UpAtTheTopIsConsumedSilently", 0, 1, 0, 0, 0},
                      ReleaseCase{"DownAtTheBottomIsConsumedSilently", 3, 0, 1, 3, 0},
                      ReleaseCase{"UpAndDownCancelWithTwoClicks", 2, 1, 1, 2, 2},
                      ReleaseCase{"UpAndDownAtTheTopOnlyGoDown", 0, 1, 1, 1, 1},
                      ReleaseCase{"TwoTapsInOneDrainCountOnce", 3, 2, 0, 2, 1}),
    zdtest::CaseName());

TEST_F(MainMenuTest, ReleasesAreTakenSoTheNextFrameDoesNotMoveAgain) {
  game.menuSelection = 2;
  tap(GameKey::Up);
  menuFrame();
  menuFrame();
  EXPECT_EQ(game.menuSelection, 1);
}

// The release is handled before Start: the choice moves from 2 to 1 with a click, and Start then
// opens item 1 with a bark.
TEST_F(MainMenuTest, StartWithAnUpReleaseActsOnTheItemAbove) {
  game.menuSelection = 2;  // HELP is shown chosen
  tap(GameKey::Up);
  keyDown(GameKey::Start);
  const int mark = headlessSoundCallCount();
  menuFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::HighScores);
  EXPECT_EQ(soundsSince(mark), (std::vector<int>{kClick, kBark}));
}

// An item, the screen it must lead to and the quit flag it must leave. Item 3 stays on the menu
// and raises the flag; item 0 has a test of its own because it also resets the play state.
struct ItemCase {
  int32_t item;
  ScreenId screen;
  int8_t quit;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << "item " << c.item; }

class MenuItems : public MainMenuTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MenuItems, StartBarksThenTakesTheItem) {
  game.menuSelection = GetParam().item;
  keyDown(GameKey::Start);
  const int mark = headlessSoundCallCount();
  menuFrame();
  EXPECT_EQ(game.currentScreen, GetParam().screen);
  EXPECT_EQ(game.quitRequested, GetParam().quit);
  EXPECT_EQ(soundsSince(mark), std::vector<int>{kBark});
  // The press must be used up here, or the screen just opened could take it as its own confirm.
  EXPECT_FALSE(pressLatched(GameKey::Start));
}

INSTANTIATE_TEST_SUITE_P(Items, MenuItems,
                         ::testing::Values(ItemCase{1, ScreenId::HighScores, 0},
                                           ItemCase{2, ScreenId::Help, 0},
                                           ItemCase{3, ScreenId::Menu, 1}),
                         zdtest::CaseName());

// startNewGame selects Play itself; the menu must still lead to the level select.
TEST_F(MainMenuTest, PlayGameStartsANewGameAndLeadsToTheLevelSelect) {
  // Values a new game must not keep, so the zeros checked below can come from the reset alone.
  game.play.score = 1234;
  game.play.level = 5;
  game.play.showFinalScore = 1;
  keyDown(GameKey::Start);
  menuFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::SelectLevel);
  EXPECT_EQ(game.play.score, 0);
  EXPECT_EQ(game.play.level, 0);
  EXPECT_EQ(game.play.showFinalScore, 0);
}

TEST_F(MainMenuTest, OtherKeysDoNothing) {
  for (GameKey key : {GameKey::ButtonA, GameKey::ButtonB, GameKey::ButtonC}) keyDown(key);
  for (GameKey key : {GameKey::Left, GameKey::Right}) tap(key);
  const int mark = headlessSoundCallCount();
  menuFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::Menu);
  EXPECT_EQ(game.menuSelection, 0);
  EXPECT_TRUE(soundsSince(mark).empty());
  EXPECT_TRUE(pressLatched(GameKey::ButtonA));  // left for the next screen
}

// The chosen bar alone is inverted; the picture shows above the bars.
TEST_F(MainMenuTest, OnlyTheChosenBarIsInverted) {
  for (int32_t chosen = 0; chosen < 4; ++chosen) {
    game.menuSelection = chosen;
    menuFrame();
    EXPECT_EQ(pixel(100, 50), kMenuPicture);
    for (int k = 0; k < 4; ++k) {
      // Bars are 23 rows high from row 128, so the last rows are 150, 173, 196 and 219.
      const int lastRow = 128 + 23 * k + 22;  // below the item's text and its shadow
      // The cast cuts the int result of the complement back to 16 bits, the form in which a pixel
      // is read.
      const uint16_t expected = k == chosen ? static_cast<uint16_t>(~kMenuBar) : kMenuBar;
      EXPECT_EQ(pixel(100, lastRow), expected) << "bar " << k << " chosen " << chosen;
    }
  }
}

TEST_F(MainMenuTest, ItemTextsStandThreeRowsIntoTheirBars) {
  menuFrame();
  // Each item is found by a letter the other items do not have. The tops are the bar tops 128, 151
  // and 197 plus three.
  EXPECT_EQ(boxOf(glyphColour('Y')).top, 131);  // PLAY GAME
  EXPECT_EQ(boxOf(glyphColour('C')).top, 154);  // HIGH SCORES
  EXPECT_EQ(boxOf(glyphColour('X')).top, 200);  // EXIT
  EXPECT_EQ(boxOf(glyphColour('X')).left, 57 + 16);
  // PLAY has a P as well, so the search is limited to rows around the third bar. HELP's P is its
  // fourth letter, three 16-pixel cells after x = 57.
  const Box help = boxOf(glyphColour('P'), 170, 196);  // HELP's P, not PLAY's
  EXPECT_EQ(help.top, 177);
  EXPECT_EQ(help.left, 57 + 48);
}

// What the strip shows for one state of the chase.
struct Strip {
  Box dog;
  // Stays -1 when neither picture of the dog is on the strip.
  int dogFrame = -1;
  bool mirrored = false;
  Box spider;
};

// Finds the animals by their colours in rows 100 to 127, just above the first bar. The dog has a
// body colour and an edge colour for each picture, and the two boxes are joined into one; the
// spider is found by the colour of its frame.
Strip readStrip() {
  Strip strip;
  for (int f = 0; f < 2; ++f) {
    const Box body = boxOf(dogColour(f), 100, 127);
    const Box edge = boxOf(dogEdgeColour(f), 100, 127);
    if (!body.found() && !edge.found()) continue;
    strip.dogFrame = f;
    // At the border of the screen one of the two colours may be cut away, so the box starts from
    // whichever was found.
    strip.dog = body.found() ? body : edge;
    if (edge.found()) {
      strip.dog.left = std::min(strip.dog.left, edge.left);
      strip.dog.right = std::max(strip.dog.right, edge.right);
      // The edge colour lies on the dog's left when it is drawn plainly and on its right when
      // mirrored: at x = 0 the mirrored dog has it in column 15.
      strip.mirrored = edge.left > body.left || !body.found();
    }
  }
  for (int f = 0; f < kSpiderFrameCount; ++f) {
    const Box box = boxOf(spiderColour(f), 100, 127);
    if (box.found()) strip.spider = box;
  }
  return strip;
}

TEST_F(MainMenuTest, FirstFrameShowsTheDogMirroredAtTheLeftAndNoSpider) {
  RandomScript::install({0});
  menuFrame();
  const Strip strip = readStrip();
  ASSERT_TRUE(strip.dog.found());
  EXPECT_EQ(strip.dog.left, 0);
  EXPECT_EQ(strip.dog.top, 111);
  EXPECT_EQ(strip.dog.bottom, 126);
  EXPECT_TRUE(strip.mirrored);
  EXPECT_EQ(pixel(15, 111), dogEdgeColour(0));
  EXPECT_FALSE(strip.spider.found());
  // The spider runs 70 pixels behind the dog, so at position 0 it is at -70 and is skipped before
  // a frame is drawn by lot.
  EXPECT_EQ(RandomScript::calls(), 0);  // no spider, no random number
}

// One state of the chase and the columns in which the animals must show. The columns are those
// left after cutting at the screen edges, not the places at which the pictures are drawn.
struct ChaseCase {
  int16_t phase;
  int16_t pos;
  int dogLeft;  // leftmost visible column, -1 when not drawn
  int dogRight;
  bool mirrored;
  int spiderLeft;
  int spiderRight;
};

void PrintTo(const ChaseCase& c, std::ostream* os) {
  *os << "phase " << c.phase << " at " << c.pos;
}

class ChaseStrip : public MainMenuTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseStrip, PlacesTheDogAndTheSpider) {
  const ChaseCase& c = GetParam();
  game.chasePhase = c.phase;
  game.chasePos = c.pos;
  // A single number is scripted, and the spider's frame must come from it.
  RandomScript::install({3});
  menuFrame();
  const Strip strip = readStrip();
  if (c.dogLeft < 0) {
    EXPECT_FALSE(strip.dog.found());
  } else {
    ASSERT_TRUE(strip.dog.found());
    EXPECT_EQ(strip.dog.left, c.dogLeft);
    EXPECT_EQ(strip.dog.right, c.dogRight);
    EXPECT_EQ(strip.dog.top, 111);
    // Just a dog seen at its full 16 columns is checked for direction, because a cut one may have
    // lost the edge column that tells it.
    if (c.dogRight - c.dogLeft == 15) {
      EXPECT_EQ(strip.mirrored, c.mirrored);
    }
  }
  if (c.spiderLeft < 0) {
    EXPECT_FALSE(strip.spider.found());
    // An undrawn spider must not use up a random number.
    EXPECT_EQ(RandomScript::calls(), 0);
  } else {
    ASSERT_TRUE(strip.spider.found());
    EXPECT_EQ(strip.spider.left, c.spiderLeft);
    EXPECT_EQ(strip.spider.right, c.spiderRight);
    EXPECT_EQ(strip.spider.top, 109);
    EXPECT_EQ(boxOf(spiderColour(3), 100, 127).left, c.spiderLeft);  // frame 3 % 5
    EXPECT_EQ(RandomScript::calls(), 1);
  }
}

// In phase 0 the dog is at pos and the spider at pos - 70; in phase 1 they are at 176 - pos and
// 246 - pos. At phase 1, pos 100, that gives 76 and 146. The spider is 18 wide, so at -14 its last
// four columns show, 0 to 3, while at -16 it is left out altogether although two columns would
// still reach the screen.
INSTANTIATE_TEST_SUITE_P(
    States, ChaseStrip,
    ::testing::Values(ChaseCase{0, 100, 100, 115, true, 30, 47},
                      ChaseCase{1, 100, 76, 91, false, 146, 163},
                      ChaseCase{0, 174, 174, 175, true, 104, 121},  // dog cut at the right edge
                      ChaseCase{0, 176, -1, -1, true, 106, 123},    // dog gone
                      ChaseCase{0, 56, 56, 71, true, 0, 3},         // spider peeps in at -14
                      ChaseCase{0, 54, 54, 69, true, -1, -1},       // spider at -16 not drawn
                      ChaseCase{1, 190, 0, 1, false, 56, 73},       // dog at -14
                      ChaseCase{1, 260, -1, -1, false, 0, 3},       // spider at -14
                      ChaseCase{1, 262, -1, -1, false, -1, -1}),
    zdtest::CaseName());

TEST_F(MainMenuTest, DogPictureFollowsTheRhythmZeroZeroOne) {
  std::vector<int> drawn;
  for (int frame = 0; frame < 6; ++frame) {
    // The strip is read after each frame, so this checks the picture shown and not the stored
    // counter.
    menuFrame();
    drawn.push_back(readStrip().dogFrame);
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 0, 0, 1}));
}

TEST_F(MainMenuTest, APassLastsTwoHundredFramesAndThenTurnsThePairRound) {
  // The pair moves two pixels a frame, so 199 frames lead to 398. The next one would reach 400; it
  // starts the other phase at 0 instead and sets the dog's frame back as well.
  for (int frame = 0; frame < 199; ++frame) menuFrame();
  EXPECT_EQ(game.chasePhase, 0);
  EXPECT_EQ(game.chasePos, 398);
  menuFrame();
  EXPECT_EQ(game.chasePhase, 1);
  EXPECT_EQ(game.chasePos, 0);
  EXPECT_EQ(game.chaseDogFrame, 0);
  for (int frame = 0; frame < 200; ++frame) menuFrame();
  EXPECT_EQ(game.chasePhase, 0);
  EXPECT_EQ(game.chasePos, 0);
  menuFrame();  // phase 0 begins again with the dog at the left edge
  const Strip strip = readStrip();
  EXPECT_EQ(strip.dog.left, 0);
  EXPECT_TRUE(strip.mirrored);
}

// Leaving and coming back keeps the menu as it was.
TEST_F(MainMenuTest, StateSurvivesAVisitElsewhere) {
  game.menuSelection = 2;
  for (int frame = 0; frame < 7; ++frame) menuFrame();
  keyDown(GameKey::Start);
  menuFrame();
  keyUp(GameKey::Start);
  ASSERT_EQ(game.currentScreen, ScreenId::Help);
  EXPECT_EQ(game.menuSelection, 2);
  // Eight frames have run, since the one that took Start moved the chase too: 8 * 2 = 16. The
  // ninth place in the rhythm 0, 0, 1 is a 1.
  EXPECT_EQ(game.chasePos, 16);
  EXPECT_EQ(game.chaseDogFrame, 1);
}

}  // namespace
