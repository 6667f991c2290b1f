// The camera that keeps the dog inside the middle of the play area.
#pragma once

constexpr int kCameraNearEdge = 59;
constexpr int kCameraFarEdge = 103;

#include <cstdint>

struct CameraPosition {
  int16_t x, y;
};

// Where followCamera would put the camera, moving nothing.
CameraPosition followedCamera();

// Drags cameraX, then cameraY, so the dog's box stays 59 to 103 px from the
// left and top edges of the play area.
void followCamera();
