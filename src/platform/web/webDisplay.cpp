// Display memory is one RGB565 picture in the module's memory. Presenting it
// widens it here into RGBA bytes in the module's memory too, where the page's ImageData lies over
// them: the page copies no pixel itself, it only puts the picture on the canvas.
#include <chrono>

#include "platform/common/displayLayout.h"
#include "platform/common/rgb565.h"
#include "platform/web/webBackend.h"

namespace {

constexpr int kPixels = kDisplayWidth * kDisplayHeight;
uint16_t displayMemory[kPixels];
uint32_t canvasMemory[kPixels];  // R, G, B, A bytes: the wasm heap is little-endian
bool displayOpen = false;

// Widened as every picture file the game writes is (rgb565.h), so the canvas
// and a headless screenshot agree pixel for pixel; in shifts rather than
// through a table, so the compiler widens four pixels at a time.
inline uint32_t canvasPixelOf(uint32_t pixel) {
  const uint32_t r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
  return 0xFF000000u | (b5 << 3 | b5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (r5 << 3 | r5 >> 2);
}

}  // namespace

bool platformOpenDisplay() {
  displayOpen = zd_display_open() != 0;
  return displayOpen;
}

// The canvas keeps the last picture: a game that ended still shows it.
void platformCloseDisplay() { displayOpen = false; }

void platformDisplayPitches(int32_t* xPitch, int32_t* yPitch) {
  *xPitch = kPlainXPitch;
  *yPitch = kPlainYPitch;
}

uint8_t* platformBeginDraw() {
  return displayOpen ? reinterpret_cast<uint8_t*>(displayMemory) : nullptr;
}

void platformEndDraw() {
  if (!displayOpen) return;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kPixels; ++i) canvasMemory[i] = canvasPixelOf(displayMemory[i]);
  const double widenMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  zd_display_present(canvasMemory, widenMs);
}
