// Camera follow: the view is dragged along by the dog, never held in the maze.
#include "game/camera.h"

#include "game/playState.h"

namespace {

// One axis: first the near limit, then the far one.
void followAxis(int16_t dog, int16_t& camera) {
  if (dog < camera + kCameraNearEdge) camera = static_cast<int16_t>(dog - kCameraNearEdge);
  if (dog > camera + kCameraFarEdge) camera = static_cast<int16_t>(dog - kCameraFarEdge);
}

}  // namespace

void followCamera() {
  followAxis(game.play.dogX, game.play.cameraX);
  followAxis(game.play.dogY, game.play.cameraY);
}
