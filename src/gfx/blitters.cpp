// The keyed sprite and tile blitters: dog, spiders and tiles at full and half scale.
#include "gfx/blitters.h"

#include <algorithm>

#include "shell/frameBuffer.h"

namespace {

// One keyed copy: destination pixel (c, r) of a width x height box at (x, y)
// takes source pixel (step * c, step * r), or (step * (width - 1 - c), ...)
// when mirrored. Half scale is step 2: the odd rows and columns are never read.
struct Blit {
  const Image& source;
  int width;
  int height;
  int step;
  bool mirrored;
};

// The columns [first, last) of a box at x that land inside 0..limit - 1.
void clipSpan(int position, int size, int limit, int* first, int* last) {
  *first = std::max(0, -position);
  *last = std::min(size, limit - position);
}

// `count` pixels of a row at full scale, unmirrored: a keyed pixel keeps what
// is under it. Chosen, not branched on, so that the loop runs in vector steps
// and a sprite's pattern of holes costs no mispredictions.
void keyedRow(const uint16_t* source, uint16_t* target, int count) {
  for (int c = 0; c < count; ++c) {
    const uint16_t pixel = source[c];
    target[c] = pixel != ColourKey ? pixel : target[c];
  }
}

void drawKeyed(const Blit& blit, int x, int y, bool clipped) {
  if (blit.source.pixels == nullptr) return;
  int c0 = 0, c1 = blit.width, r0 = 0, r1 = blit.height;
  // Clipping the box to the frame drops exactly the pixels that a test of
  // each pixel against the frame would drop.
  if (clipped) {
    clipSpan(x, blit.width, kFrameWidth, &c0, &c1);
    clipSpan(y, blit.height, kFrameHeight, &r0, &r1);
  }
  for (int r = r0; r < r1; ++r) {
    const uint16_t* sourceRow = blit.source.pixels + blit.step * r * blit.source.width;
    // An index, not a pointer: the row start may lie left of the frame.
    const int targetRow = (y + r) * kFrameWidth + x;
    if (blit.step == 1 && !blit.mirrored) {
      keyedRow(sourceRow + c0, &game.FrameBuffer[targetRow + c0], c1 - c0);
      continue;
    }
    for (int c = c0; c < c1; ++c) {
      const int sourceColumn = blit.step * (blit.mirrored ? blit.width - 1 - c : c);
      const uint16_t pixel = sourceRow[sourceColumn];
      if (pixel != ColourKey) game.FrameBuffer[targetRow + c] = pixel;
    }
  }
}

}  // namespace

void drawDog(int frame, int x, int y, bool mirrored) {
  drawKeyed({DogFrames[frame], kDogSize, kDogSize, 1, mirrored}, x, y, true);
}

// Half-scale positions are full-scale map pixels; '/' truncates toward zero.
void drawDogHalf(int frame, int x, int y) {
  drawKeyed({DogFrames[frame], kDogSize / 2, kDogSize / 2, 2, false}, x / 2, y / 2, true);
}

void drawSpider(int frame, int x, int y) {
  drawKeyed({SpiderFrames[frame], kSpiderSize, kSpiderSize, 1, false}, x, y, true);
}

void drawSpiderHalf(int frame, int x, int y) {
  drawKeyed({SpiderFrames[frame], kSpiderSize / 2, kSpiderSize / 2, 2, false}, x / 2, y / 2, true);
}

// Tiles are not clipped: their callers keep them inside the frame.
void drawTile(int index, int x, int y) {
  drawKeyed({TileSet[index], kTileSize, kTileSize, 1, false}, x, y, false);
}

// Unlike the half-scale sprites, the position is already in frame pixels.
void drawTileHalf(int index, int x, int y) {
  drawKeyed({TileSet[index], kTileSize / 2, kTileSize / 2, 2, false}, x, y, false);
}
