// The two pictures of the maze in the play area (frame rows 0 to 175): the
// full-scale scrolling view and the half-scale map around the dog.
#pragma once

constexpr int kPlayAreaWidth = 176;
constexpr int kPlayAreaHeight = 176;
// The map view's origin lies this far up and left of the dog's box.
constexpr int kMapOriginOffset = 170;

// Full scale: maze pixel (cameraX, cameraY) at the play area's top-left.
void drawMazeView(int cameraX, int cameraY);
// Half scale: maze pixel (originX, originY) at about the top-left.
void drawMapView(int originX, int originY);
