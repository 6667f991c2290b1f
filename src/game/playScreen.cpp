// The Play screen's frame: the eleven steps of one frame of the game, in order.
// A step that changes the screen does not end the frame; a later write wins.
#include "game/playScreen.h"

#include "game/camera.h"
#include "game/dogMovement.h"
#include "game/dogSprite.h"
#include "game/fights.h"
#include "game/mazeView.h"
#include "game/playState.h"
#include "game/spiderSprites.h"
#include "game/spiders.h"
#include "game/statusPanel.h"
#include "shell/keyLatch.h"
#include "state/gameState.h"

namespace {

// Step 2: the map around the dog, or the full view from the camera.
void drawPlayArea() {
  if (game.play.mapView != 0) {
    drawMapView(game.play.dogX - kMapOriginOffset, game.play.dogY - kMapOriginOffset);
  } else {
    drawMazeView(game.play.cameraX, game.play.cameraY);
  }
}

// Step 6: the dog walks and reads its keys only while no fight is on.
void moveDog() {
  stepDog();
  readMoveKeys();
  if (takePress(GameKey::ButtonA)) game.play.mapView = 1;
}

}  // namespace

void playFrame() {
  followCamera();
  drawPlayArea();
  tickDogAnimation();
  drawDogSprite();
  drawSpiders();
  if (game.play.fightTicks == 0) moveDog();
  checkLevelComplete();
  wanderSpiders();
  if (game.play.fightTicks != 0) fightExchange();
  if (takePress(GameKey::ButtonB)) game.currentScreen = ScreenId::Menu;
  drawStatusPanel();
}
