// The level-complete screen: the next level announced in two bobbing lines.
#include "screens/wellDone.h"

#include <cmath>
#include <cstdio>

#include "game/levelAhead.h"
#include "game/playState.h"
#include "game/statusPanel.h"
#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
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

constexpr int kDegrees = 360;

// Truncation toward zero, as the conversion to int does.
int bobbedTop(double sine, double centre) { return static_cast<int>(sine * kSwing + centre); }

struct BobbedTops {
  int upper, lower;
};

BobbedTops bobbedTopsAt(int angle) {
  const double sine = std::sin(angle * kDegreeToRadian);
  return {bobbedTop(sine, kUpperLineCentre), bobbedTop(sine, kLowerLineCentre)};
}

// Worked out at start-up by the same sine (or by the first frame that needs
// them, without the start-up): the first frame of the screen would otherwise
// take the sine's first page faults.
BobbedTops bobbedTopsTable[kDegrees];
bool tableMade = false;

void makeTable() {
  for (int angle = 0; angle < kDegrees; ++angle) bobbedTopsTable[angle] = bobbedTopsAt(angle);
  tableMade = true;
}

BobbedTops bobbedTopsNow() {
  const int angle = game.bobAngle;
  if (angle < 0 || angle >= kDegrees) return bobbedTopsAt(angle);
  if (!tableMade) makeTable();
  return bobbedTopsTable[angle];
}

void drawAnnouncement() {
  const BobbedTops tops = bobbedTopsNow();
  drawTitle("PREPARE FOR", 0, tops.upper);
  char text[16];
  std::snprintf(text, sizeof text, "LEVEL %d", game.play.level + 1);
  drawTitle(text, 32, tops.lower);
}

// The two lines swing between the title and the bar and never reach them:
// the rest is kept, the lines drawn over it. Kept only while the backdrop
// and the bar cover the frame.
void drawStillParts() {
  drawBackground(backdrop);
  drawTitle("WELLDONE!!", 8, 2);
  drawBottomBar("OK", 72);
}

KeptPicture<0, kFrameHeight> kept("level complete");

bool keepable() { return backdrop.pixels != nullptr && menuBar.pixels != nullptr; }

void drawOrCopyStillParts() {
  if (keepable()) {
    kept.show({}, drawStillParts);
  } else {
    drawStillParts();
  }
}

// The whole picture, lines swung, is drawn in the wait before the frame that
// shows it, for the angle and the level it will show: that frame, the first
// after a long while of play too, only copies it.
void drawSwungPicture() {
  drawOrCopyStillParts();
  drawAnnouncement();
}

KeptPicture<0, kFrameHeight> swungKept("level complete, lines swung");

KeptPictureKey swingNow() { return {{game.bobAngle, game.play.level}}; }

void drawPicture() {
  if (keepable()) {
    swungKept.show(swingNow(), drawSwungPicture);
  } else {
    drawSwungPicture();
  }
}

void startNextLevel() {
  game.currentScreen = ScreenId::Play;
  startLevel();
  game.play.showFinalScore = 0;
  playSound(barkSound);
}

}  // namespace

void prepareWellDone() {
  makeTable();
  drawOrCopyStillParts();
}

void wellDoneFrame() {
  drawPicture();
  game.bobAngle = static_cast<int16_t>((game.bobAngle + kAngleStep) % kDegrees);
  if (takeConfirmPress()) startNextLevel();
}

// Nothing on this screen draws a number, so the next level is built from the state as it is.
bool wellDoneIdle() {
  const LevelToBuild next{game.play.level, game.randomState};
  const bool built = buildLevelsAhead(&next, 1);
  const bool panel = prepareStatusPanelOfNewLevel();
  const bool swung = keepable() && swungKept.prepare(swingNow(), drawSwungPicture);
  return built || panel || swung;
}
