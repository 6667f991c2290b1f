// The game in progress and the start of a new game.
#include "game/playState.h"

#include "shell/screens.h"

PlayState play;
Spider SpiderTable[kSpiderCapacity];
uint16_t SpiderOccupancy[100 * 100];

// Resets the whole game, selects the play screen and builds level 0.
void startNewGame() {
  currentScreen = ScreenId::Play;
  quitRequested = 0;
  play.level = 0;
  play.animFrame = 5;
  play.animTicks = 0;
  play.moveDir = 0;
  play.score = 0;
  play.mapView = 0;
  play.showFinalScore = 0;
  play.fightTicks = 0;
  play.energy = kFullEnergy;
  startLevel();
}
