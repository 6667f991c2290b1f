// The game in progress and the start of a new game.
#include "game/playState.h"

#include "state/gameState.h"

// Resets the whole game, selects the play screen and builds level 0 (which
// sets what each level starts with: energy, bones, the final-score flag).
void startNewGame() {
  game.currentScreen = ScreenId::Play;
  game.quitRequested = 0;
  game.play.level = 0;
  game.play.animFrame = 5;
  game.play.animTicks = 0;
  game.play.moveDir = 0;
  game.play.score = 0;
  game.play.mapView = 0;
  startLevel();
}
