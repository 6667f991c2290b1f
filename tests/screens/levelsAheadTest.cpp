// Between frames, the screens that may start a level build the levels their
// next frame could start, from the generator state it would start them from:
// the next frame's confirming key then takes a level built ahead.
#include "core/screens.h"
#include "game/levelAhead.h"
#include "game/playState.h"
#include "screens/frontTestKit.h"
#include "support/caseNames.h"

using namespace front;

namespace {

struct AheadCase {
  const char* name;
  ScreenId screen;
  int16_t chasePos;  // the menu's chase: the spider shows from 56 to 244
  int32_t line;      // the level select's chosen line; the level-complete's level
  GameKey moved;     // tapped in the confirming frame, or Start for none
  GameKey confirm;
};
using zdtest::operator<<;

const AheadCase kCases[] = {
    {"menu with the spider on screen", ScreenId::Menu, 100, 0, GameKey::Start, GameKey::Start},
    {"menu with the spider off screen", ScreenId::Menu, 10, 0, GameKey::Start, GameKey::Start},
    {"level select line 5", ScreenId::SelectLevel, 0, 4, GameKey::Start, GameKey::ButtonA},
    {"level select a line down", ScreenId::SelectLevel, 0, 4, GameKey::Down, GameKey::Start},
    {"level select a line up", ScreenId::SelectLevel, 0, 4, GameKey::Up, GameKey::ButtonB},
    {"level select down at the last line", ScreenId::SelectLevel, 0, 8, GameKey::Down,
     GameKey::Start},
    {"level select up at the first line", ScreenId::SelectLevel, 0, 0, GameKey::Up, GameKey::Start},
    {"level complete for level 3", ScreenId::WellDone, 0, 2, GameKey::Start, GameKey::ButtonA},
    {"level complete beyond level 9", ScreenId::WellDone, 0, 12, GameKey::Start, GameKey::Start},
};

class LevelsAhead : public FrontTest, public ::testing::WithParamInterface<AheadCase> {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    prepareLevelBuilding();
    const AheadCase& c = GetParam();
    game.currentScreen = c.screen;
    game.menuSelection = 0;
    game.chasePhase = 0;
    game.chasePos = c.chasePos;
    game.levelSelection = c.line;
    game.play.level = static_cast<int16_t>(c.line);
  }
};

TEST_P(LevelsAhead, TheNextFrameStartsALevelBuiltAhead) {
  const AheadCase& c = GetParam();
  EXPECT_TRUE(useIdleTimeOfCurrentScreen());
  EXPECT_FALSE(useIdleTimeOfCurrentScreen()) << "everything was built the first time";
  const int takenBefore = levelsTakenAhead();
  if (c.moved != GameKey::Start) tap(c.moved);
  keyDown(c.confirm);
  runCurrentScreen();
  EXPECT_EQ(game.currentScreen,
            c.screen == ScreenId::Menu ? ScreenId::SelectLevel : ScreenId::Play);
  EXPECT_EQ(levelsTakenAhead(), takenBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelsAhead, ::testing::ValuesIn(kCases), zdtest::CaseName());

// The other screens draw numbers every frame, or start no level (the high
// scores and the name entry draw pictures between frames instead:
// tests/screens/keptPicturesTest.cpp).
TEST_F(FrontTest, ScreensThatStartNoLevelBuildNoneBetweenFrames) {
  prepareLevelBuilding();
  for (ScreenId screen : {ScreenId::Play, ScreenId::Help}) {
    game.currentScreen = screen;
    useIdleTimeOfCurrentScreen();
    const int takenBefore = levelsTakenAhead();
    startLevel();
    EXPECT_EQ(levelsTakenAhead(), takenBefore) << static_cast<int>(screen);
  }
}

}  // namespace
