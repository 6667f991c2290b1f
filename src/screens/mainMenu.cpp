// The main menu: the title picture, four bars, and the dog chased by a spider.
#include "screens/mainMenu.h"

#include "game/levelAhead.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "shell/gameRandom.h"
#include "shell/keyLatch.h"
#include "state/gameState.h"
#include "widgets/menuKeys.h"

namespace {

constexpr int kItemCount = 4;
constexpr int kBarHeight = 23;
constexpr int kFirstBarTop = 128;
constexpr int kPictureHeight = 141;

struct MenuItem {
  const char* text;
  int x;
  int y;
};

const MenuItem kItems[kItemCount] = {
    {"PLAY GAME", 17, 131},
    {"HIGH SCORES", 1, 154},
    {"HELP", 57, 177},
    {"EXIT", 57, 200},
};

// The chase runs in a strip just above the first bar.
constexpr int kDogY = 111;
constexpr int kSpiderY = 109;
constexpr int kSpiderLag = 70;
constexpr int kChaseLength = 400;
constexpr int kChaseStep = 2;

bool insideStrip(int x) { return x > -16 && x < 176; }

void drawBars() {
  for (int k = 0; k < kItemCount; ++k) {
    if (k != game.menuSelection) drawBar(menuBar, kBarHeight, kFirstBarTop + kBarHeight * k);
  }
  drawBarInverted(menuBar, kBarHeight, kFirstBarTop + kBarHeight * game.menuSelection);
  for (const MenuItem& item : kItems) drawTitle(item.text, item.x, item.y);
}

// The title picture and the bars change only with the chosen item: one
// picture kept for each, the chase drawn over it. Kept only while the title
// picture and the bars cover the frame.
KeptPictureSet<0, kFrameHeight, kItemCount> kept("menu");

void drawPicture() {
  drawBar(menuBackground, kPictureHeight, 0);
  drawBars();
}

bool keepable() {
  return menuBackground.pixels != nullptr && menuBar.pixels != nullptr && game.menuSelection >= 0 &&
         game.menuSelection < kItemCount;
}

void drawOrCopyPicture() {
  if (keepable()) {
    kept.show(game.menuSelection, {{game.menuSelection}}, drawPicture);
  } else {
    drawPicture();
  }
}

// Phase 0 runs to the right (the dog mirrored), phase 1 back to the left;
// the spider always follows 70 pixels behind.
bool chaseToTheRight() { return game.chasePhase == 0; }
int chaseDogX() { return chaseToTheRight() ? game.chasePos : 176 - game.chasePos; }
int chaseSpiderX() {
  return chaseToTheRight() ? chaseDogX() - kSpiderLag : chaseDogX() + kSpiderLag;
}

void drawChase() {
  const int dogX = chaseDogX();
  const int spiderX = chaseSpiderX();
  if (insideStrip(dogX)) drawDog(game.chaseDogFrame, dogX, kDogY, chaseToTheRight());
  // Deviation [menu-spider-onscreen]: a random picture only while on screen.
  if (insideStrip(spiderX)) drawSpider(gameRandom() % kSpiderFrameCount, spiderX, kSpiderY);
}

// The dog's picture follows the rhythm 0, 0, 1; each wrap turns the pair round.
void advanceChase() {
  game.chasePos = static_cast<int16_t>((game.chasePos + kChaseStep) % kChaseLength);
  game.chaseDogFrame = static_cast<int16_t>((game.chasePos / 3) % 2);
  if (game.chasePos == 0) game.chasePhase = static_cast<int16_t>(1 - game.chasePhase);
}

// Bark first, then the item's own action.
void chooseItem() {
  playSound(barkSound);
  switch (game.menuSelection) {
    case 0:
      startNewGame();  // selects Play; the level select must follow instead
      game.currentScreen = ScreenId::SelectLevel;
      break;
    case 1: game.currentScreen = ScreenId::HighScores; break;
    case 2: game.currentScreen = ScreenId::Help; break;
    default: game.quitRequested = 1; break;
  }
}

}  // namespace

void prepareMenuPictures() {
  const int32_t chosen = game.menuSelection;
  for (game.menuSelection = 0; game.menuSelection < kItemCount; ++game.menuSelection) {
    drawOrCopyPicture();
  }
  game.menuSelection = chosen;
}

// PLAY GAME starts level 0 after the chase is drawn, so from the state the
// spider's picture, if it shows, leaves.
bool menuIdle() {
  const uint32_t after =
      insideStrip(chaseSpiderX()) ? nextRandomState(game.randomState) : game.randomState;
  const LevelToBuild first{0, after};
  return buildLevelsAhead(&first, 1);
}

void menuFrame() {
  drawOrCopyPicture();
  drawChase();
  advanceChase();
  takeListReleases(game.menuSelection, kItemCount - 1);
  if (takePress(GameKey::Start)) chooseItem();
}
