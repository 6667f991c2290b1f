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

CameraPosition followedCamera() {
  CameraPosition camera{game.play.cameraX, game.play.cameraY};
  followAxis(game.play.dogX, camera.x);
  followAxis(game.play.dogY, camera.y);
  return camera;
}

void followCamera() {
  const CameraPosition camera = followedCamera();
  game.play.cameraX = camera.x;
  game.play.cameraY = camera.y;
}
