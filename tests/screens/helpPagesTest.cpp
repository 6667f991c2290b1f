// The help pages: their texts and pictures, the captions and the page turns.
#include "core/screens.h"
#include "screens/frontTestKit.h"
#include "screens/helpPages.h"

using namespace front;

namespace {

// The base set-up runs first, then the page and screen are set on top of it, so the tests open on
// page 0 of the help unless they choose another page.
class HelpPagesTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    game.helpPage = 0;
    game.currentScreen = ScreenId::Help;
  }
};

// Reads the rows at y = 20, 35 and so on to 170, always from x = 4. Call it after helpFrame(),
// since it reads back what is on the frame.
std::vector<std::string> textLines() {
  std::vector<std::string> lines;
  for (int n = 0; n < 11; ++n) lines.push_back(readSmallText(4, 20 + 15 * n, kWhite));
  return lines;
}

// Pages 0 and 2 fill eleven lines of exactly 21 characters from x = 4.
TEST_F(HelpPagesTest, TextPagesHoldElevenFullWidthLines) {
  for (int16_t page : {0, 2}) {
    game.helpPage = page;
    helpFrame();
    const std::vector<std::string> lines = textLines();
    for (size_t n = 0; n < lines.size(); ++n) {
      EXPECT_EQ(lines[n].size(), 21u) << "page " << page << " line " << n << ": " << lines[n];
    }
    // A twelfth line would start at y = 185; reading nothing there shows that the text ends after
    // eleven.
    EXPECT_EQ(readSmallText(4, 20 + 15 * 11, kWhite), "");
  }
}

TEST_F(HelpPagesTest, EachPageOpensWithItsOwnFirstLines) {
  helpFrame();
  EXPECT_EQ(textLines()[0], "  Help zelby-dog to  ");
  EXPECT_EQ(textLines()[10], "*Button A display map");
  game.helpPage = 2;
  helpFrame();
  EXPECT_EQ(textLines()[0], "  ENJOY THE GAME !   ");
  EXPECT_EQ(textLines()[2], "Zelby-Dog  Adventures");
  // A blank line is drawn as 21 spaces and so reads back at full width, unlike the empty result
  // below the last line.
  EXPECT_EQ(textLines()[3], std::string(21, ' '));
  EXPECT_EQ(textLines()[8], std::string(21, ' '));
}

TEST_F(HelpPagesTest, PictureKeyShowsTheTilesTheSpiderAndTheDog) {
  game.helpPage = 1;
  RandomScript::install({7, 9});  // spider frame 7 % 5, dog frame 9 % 2
  helpFrame();
  const struct {
    uint16_t colour;
    int top;
  } pictures[] = {{tileColour(3), 20}, {tileColour(2), 50}, {tileColour(4), 90}};
  for (const auto& picture : pictures) {
    const Box box = boxOf(picture.colour);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, picture.top);
    // Columns 2 to 21 make each picture 20 pixels wide.
    EXPECT_EQ(box.right, 21);
  }
  EXPECT_EQ(boxOf(spiderColour(2)).left, 2);
  EXPECT_EQ(boxOf(spiderColour(2)).top, 150);
  EXPECT_EQ(pixel(2, 175), dogEdgeColour(1));  // not mirrored
  EXPECT_EQ(pixel(3, 175), dogColour(1));
  EXPECT_EQ(readSmallText(30, 20, kWhite), "Collect 6 bones");
  EXPECT_EQ(readSmallText(30, 126, kWhite), "in a fight.");
  EXPECT_EQ(readSmallText(30, 175, kWhite), "Zelby-Dog the hero");
}

TEST_F(HelpPagesTest, SpiderAndDogTakeNewFramesEveryFrame) {
  game.helpPage = 1;
  // Each frame takes two numbers, the spider's first and then the dog's: 0 and 0 for the first
  // frame, 4 and 1 for the second.
  RandomScript::install({0, 0, 4, 1});
  helpFrame();
  EXPECT_TRUE(boxOf(spiderColour(0)).found());
  EXPECT_EQ(pixel(3, 180), dogColour(0));
  helpFrame();
  EXPECT_FALSE(boxOf(spiderColour(0)).found());
  EXPECT_TRUE(boxOf(spiderColour(4)).found());
  EXPECT_EQ(pixel(3, 180), dogColour(1));
  // The tile stays in place while the animals change.
  EXPECT_EQ(boxOf(tileColour(3)).top, 20);
}

// "NEXT PAGE" has an N, "OK" a K; both sit on the bar.
TEST_F(HelpPagesTest, CaptionsSayNextPageThenOk) {
  for (int16_t page : {0, 1, 2}) {
    game.helpPage = page;
    helpFrame();
    // The search is limited to the rows of the bar, so letters higher on the page cannot be
    // mistaken for the caption.
    const Box next = boxOf(glyphColour('N'), 197, 219);
    const Box ok = boxOf(glyphColour('K'), 197, 219);
    EXPECT_EQ(next.found(), page != 2) << page;
    EXPECT_EQ(ok.found(), page == 2) << page;
    if (next.found()) {
      EXPECT_EQ(next.left, 16);
    }
    if (ok.found()) {
      // K is the second letter, one 16-pixel cell after the caption's start at 72.
      EXPECT_EQ(ok.left, 72 + 16);
    }
    EXPECT_EQ(boxOf(glyphColour('H'), 0, 19).left, 56);
  }
}

TEST_F(HelpPagesTest, ThreeConfirmsGoThroughThePagesBackToTheMenu) {
  const int mark = headlessSoundCallCount();
  const GameKey keys[] = {GameKey::ButtonA, GameKey::ButtonB, GameKey::Start};
  std::vector<int16_t> pages;
  for (GameKey key : keys) {
    keyDown(key);
    helpFrame();
    // The key goes up before the next one goes down, so each round brings one new press: page 0 to
    // 1, 1 to 2, then 2 back to 0 with the change to the menu.
    keyUp(key);
    pages.push_back(game.helpPage);
  }
  EXPECT_EQ(pages, (std::vector<int16_t>{1, 2, 0}));
  EXPECT_EQ(game.currentScreen, ScreenId::Menu);
  EXPECT_EQ(soundsSince(mark), (std::vector<int>{kBark, kBark, kBark}));
}

TEST_F(HelpPagesTest, AAndStartTogetherTurnOnePageThenAnotherWhileStartIsDown) {
  keyDown(GameKey::ButtonA);
  keyDown(GameKey::Start);
  helpFrame();
  EXPECT_EQ(game.helpPage, 1);
  // The first frame took one of the two presses and left the other latched, which turns this page.
  // The third frame finds nothing left, so page 2 stays and the menu is not reached.
  helpFrame();
  EXPECT_EQ(game.helpPage, 2);
  helpFrame();
  EXPECT_EQ(game.helpPage, 2);
  EXPECT_EQ(game.currentScreen, ScreenId::Help);
}

TEST_F(HelpPagesTest, DirectionsDoNotTurnBack) {
  // The middle page is used because a wrong step either way would show.
  game.helpPage = 1;
  for (GameKey key : {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right}) tap(key);
  keyDown(GameKey::ButtonC);
  helpFrame();
  EXPECT_EQ(game.helpPage, 1);
}

}  // namespace
