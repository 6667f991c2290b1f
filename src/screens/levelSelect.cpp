// The level select: nine lines, an inverted band on the chosen one.
#include "screens/levelSelect.h"

#include <cstdio>
#include <initializer_list>

#include "game/levelAhead.h"
#include "game/playState.h"
#include "game/statusPanel.h"
#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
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

void drawPicture() {
  drawBackground(backdrop);
  drawBigTextScaled("SELECT LEVEL", 14, 16, 3, 2);
  // Before the texts, so only the backdrop under them inverts.
  invertRows(kBandTop + kLineSpacing * game.levelSelection, kLineSpacing);
  drawLevelLines();
}

// The picture changes only when the band moves: the one for each line is
// kept. Kept only while the backdrop covers the frame and the band lies on it.
KeptPictureSet<0, kFrameHeight, kLevelCount> kept("level select");

bool keepable() {
  return backdrop.pixels != nullptr && game.levelSelection >= 0 &&
         game.levelSelection < kLevelCount;
}

void drawOrCopyPicture() {
  if (keepable()) {
    kept.show(game.levelSelection, {{game.levelSelection}}, drawPicture);
  } else {
    drawPicture();
  }
}

}  // namespace

void prepareLevelSelectPictures() {
  const int32_t chosen = game.levelSelection;
  for (game.levelSelection = 0; game.levelSelection < kLevelCount; ++game.levelSelection) {
    drawOrCopyPicture();
  }
  game.levelSelection = chosen;
}

namespace {

void startChosenLevel() {
  game.currentScreen = ScreenId::Play;
  game.play.level = static_cast<int16_t>(game.levelSelection);
  startLevel();
  playSound(barkSound);
}

}  // namespace

void selectLevelFrame() {
  drawOrCopyPicture();
  takeListReleases(game.levelSelection, kLevelCount - 1);
  if (takeConfirmPress()) startChosenLevel();
}

// The next frame may move the band a line before it starts the level: the
// chosen line first, then those either side. Nothing here draws a number.
bool selectLevelIdle() {
  LevelToBuild levels[kLevelsAheadAtMost];
  int count = 0;
  for (const int line : {game.levelSelection, game.levelSelection + 1, game.levelSelection - 1}) {
    if (line >= 0 && line < kLevelCount) levels[count++] = {line, game.randomState};
  }
  const bool built = buildLevelsAhead(levels, count);
  return prepareStatusPanelOfNewLevel() || built;
}
