// The two pictures of the maze in the play area (frame rows 0 to 175): the
// full-scale scrolling view and the half-scale map around the dog.
#pragma once

#include "game/camera.h"

constexpr int kPlayAreaWidth = 176;
constexpr int kPlayAreaHeight = 176;
// The map view's origin lies this far up and left of the dog's box.
constexpr int kMapOriginOffset = 170;

// Start-up, once the pictures are loaded: the tiles both views draw from are
// made, so that the first play frame neither makes them nor takes their pages.
void prepareMazeViews();

// Full scale: maze pixel (cameraX, cameraY) at the play area's top-left. Kept
// between frames while the cells it shows stay the same.
void drawMazeView(int cameraX, int cameraY);
// Between frames: draws and keeps the full view a frame from that camera will
// show, leaving the frame as it was; true when it drew.
bool prepareMazeView(CameraPosition camera);
// Half scale: maze pixel (originX, originY) at about the top-left. Kept
// between frames while the cells it shows stay the same.
void drawMapView(int originX, int originY);
// Between frames: draws and keeps the map view a frame from that origin will
// show, leaving the frame as it was; true when it drew.
bool prepareMapView(int originX, int originY);
