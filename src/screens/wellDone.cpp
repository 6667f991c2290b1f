// The level-complete screen: the next level announced in two bobbing lines.
#include "screens/wellDone.h"

#include <cmath>
#include <cstdio>

#include "game/levelAhead.h"
#include "game/playState.h"
#include "gfx/blitters.h"
#include "gfx/text.h"
#include "state/gameState.h"
#include "widgets/bottomBar.h"
#include "widgets/menuKeys.h"

namespace {

// Slightly under pi / 180, so the swing stops just short of its full 60 pixels.
constexpr double kDegreeToRadian = 0.01745;
constexpr double kSwing = 60.0;
constexpr double kUpperLineCentre = 92.0;
constexpr double kLowerLineCentre = 112.0;
constexpr int kAngleStep = 3;

// Truncation toward zero, as the conversion to int does.
int bobbedTop(double sine, double centre) { return static_cast<int>(sine * kSwing + centre); }

void drawAnnouncement() {
  const double sine = std::sin(game.bobAngle * kDegreeToRadian);
  drawTitle("PREPARE FOR", 0, bobbedTop(sine, kUpperLineCentre));
  char text[16];
  std::snprintf(text, sizeof text, "LEVEL %d", game.play.level + 1);
  drawTitle(text, 32, bobbedTop(sine, kLowerLineCentre));
}

void startNextLevel() {
  game.currentScreen = ScreenId::Play;
  startLevel();
  game.play.showFinalScore = 0;
  playSound(barkSound);
}

}  // namespace

void wellDoneFrame() {
  drawBackground(backdrop);
  drawTitle("WELLDONE!!", 8, 2);
  drawAnnouncement();
  game.bobAngle = static_cast<int16_t>((game.bobAngle + kAngleStep) % 360);
  drawBottomBar("OK", 72);
  if (takeConfirmPress()) startNextLevel();
}

// Nothing on this screen draws a number, so the next level is built from the state as it is.
bool wellDoneIdle() {
  const LevelToBuild next{game.play.level, game.randomState};
  return buildLevelsAhead(&next, 1);
}
