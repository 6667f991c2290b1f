// Pixel operations on the FrameBuffer (text is in text.h).
#pragma once

#include <cstdint>

#include "gfx/assetCatalogue.h"

// Keyed sprites, clipped per pixel to the frame.
void drawDog(int frame, int x, int y, bool mirrored);
void drawDogHalf(int frame, int x, int y);  // at (x / 2, y / 2)
void drawSpider(int frame, int x, int y);
void drawSpiderHalf(int frame, int x, int y);  // at (x / 2, y / 2)

// Keyed tiles, not clipped: callers keep them inside the frame.
void drawTile(int index, int x, int y);
void drawTileHalf(int index, int x, int y);  // 10 x 10 at (x, y)

// Whole-frame and row operations, unkeyed.
void clearFrame(uint8_t value);
void drawBackground(const Image& image);
void drawBar(const Image& image, int height, int top);
void drawBarInverted(const Image& image, int height, int top);
void invertRows(int top, int count);
void invertRect(int x, int y, int width, int height);
