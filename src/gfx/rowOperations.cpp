// Whole-frame and whole-row operations: clearing, backgrounds, bars and inversion.
#include <cstring>

#include "gfx/blitters.h"
#include "shell/frameBuffer.h"

// The byte fills both halves of each 16-bit pixel: 0xFF gives 0xFFFF, 0x12 gives 0x1212.
void clearFrame(uint8_t value) { std::memset(game.FrameBuffer, value, sizeof game.FrameBuffer); }

void drawBackground(const Image& image) { drawBar(image, kFrameHeight, 0); }

// Full-width rows are contiguous in both image and frame: one block copy.
void drawBar(const Image& image, int height, int top) {
  if (image.pixels == nullptr || height <= 0) return;
  // The image's own size is not consulted: it must be kFrameWidth wide with at least height rows,
  // and the rows from top must fit the frame.
  std::memcpy(game.FrameBuffer + top * kFrameWidth, image.pixels,
              sizeof(uint16_t) * kFrameWidth * static_cast<size_t>(height));
}

namespace {

// Source and target may be the same run, and inverting twice restores it: 0xF800 becomes 0x07FF,
// then 0xF800 again.
void invertRun(uint16_t* target, const uint16_t* source, int count) {
  for (int i = 0; i < count; ++i) target[i] = static_cast<uint16_t>(~source[i]);
}

}  // namespace

void drawBarInverted(const Image& image, int height, int top) {
  if (image.pixels == nullptr || height <= 0) return;
  invertRun(game.FrameBuffer + top * kFrameWidth, image.pixels, kFrameWidth * height);
}

void invertRows(int top, int count) {
  if (count <= 0) return;
  uint16_t* run = game.FrameBuffer + top * kFrameWidth;
  invertRun(run, run, kFrameWidth * count);
}

// Nothing is clipped: columns past the right edge would land at the left of the next row.
void invertRect(int x, int y, int width, int height) {
  for (int r = 0; r < height; ++r) {
    uint16_t* row = game.FrameBuffer + (y + r) * kFrameWidth + x;
    invertRun(row, row, width);
  }
}
