// The level select: nine lines, an inverted band on the chosen one.
#include "screens/levelSelect.h"

#include <cstdio>

#include "game/playState.h"
#include "gfx/blitters.h"
#include "gfx/text.h"
#include "state/gameState.h"
#include "widgets/menuKeys.h"

namespace {

constexpr int kLevelCount = 9;
constexpr int kLineSpacing = 20;
constexpr int kBandTop = 25;
constexpr int kTextX = 30;
constexpr int kTextTop = 27;

void drawLevelLines() {
  char text[16];
  for (int k = 1; k <= kLevelCount; ++k) {
    std::snprintf(text, sizeof text, "LEVEL %d", k);
    drawTitle(text, kTextX, kTextTop + kLineSpacing * (k - 1));
  }
}

void startChosenLevel() {
  game.currentScreen = ScreenId::Play;
  game.play.level = static_cast<int16_t>(game.levelSelection);
  startLevel();
  playSound(barkSound);
}

}  // namespace

void selectLevelFrame() {
  drawBackground(backdrop);
  drawBigTextScaled("SELECT LEVEL", 14, 16, 3, 2);
  // Before the texts, so only the backdrop under them inverts.
  invertRows(kBandTop + kLineSpacing * game.levelSelection, kLineSpacing);
  drawLevelLines();
  takeListReleases(game.levelSelection, kLevelCount - 1);
  if (takeConfirmPress()) startChosenLevel();
}
