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

// Play step 2: the map around the dog, or the full view from the camera.
void drawPlayArea() {
  if (game.play.mapView != 0) {
    drawMapView(game.play.dogX - kMapOriginOffset, game.play.dogY - kMapOriginOffset);
  } else {
    drawMazeView(game.play.cameraX, game.play.cameraY);
  }
}

// Play step 6: the dog walks and reads its keys only while no fight is on.
void moveDog() {
  stepDog();
  readMoveKeys();
  if (takePress(GameKey::ButtonA)) game.play.mapView = 1;
}

}  // namespace

// The next frame draws the map, if it is open, from where the dog stands now,
// or the full view from where step 1 will drag the camera: nothing moves the
// dog before step 2.
bool playIdle() {
  if (game.play.mapView != 0) {
    return prepareMapView(game.play.dogX - kMapOriginOffset, game.play.dogY - kMapOriginOffset);
  }
  return prepareMazeView(followedCamera());
}

// The steps of a play frame, in order; the headers of game/ say which step
// each function is.
void playFrame() {
  followCamera();                                                        // step 1
  drawPlayArea();                                                        // step 2
  tickDogAnimation();                                                    // step 3
  drawDogSprite();                                                       // step 4
  drawSpiders();                                                         // step 5
  if (game.play.fightTicks == 0) moveDog();                              // step 6
  checkLevelComplete();                                                  // step 7
  wanderSpiders();                                                       // step 8
  if (game.play.fightTicks != 0) fightExchange();                        // step 9
  if (takePress(GameKey::ButtonB)) game.currentScreen = ScreenId::Menu;  // step 10
  drawStatusPanel();                                                     // step 11
}
