// Display memory is one RGB565 picture in the module's memory. Presenting it
// widens it here, through one table of all 65,536 values, into RGBA bytes in
// the module's memory too, where the page's ImageData lies over them: the
// page copies no pixel itself, it only puts the picture on the canvas.
#include <array>
#include <chrono>

#include "platform/common/displayLayout.h"
#include "platform/common/rgb565.h"
#include "platform/web/webBackend.h"

namespace {

constexpr int kPixels = kDisplayWidth * kDisplayHeight;
uint16_t displayMemory[kPixels];
uint32_t canvasMemory[kPixels];  // R, G, B, A bytes: the wasm heap is little-endian
std::array<uint32_t, 65536> canvasPixelOf{};
bool displayOpen = false;

// Widened as every picture file the game writes is, so the canvas and a
// headless screenshot agree pixel for pixel.
void makeCanvasTable() {
  for (uint32_t pixel = 0; pixel < canvasPixelOf.size(); ++pixel) {
    uint8_t rgb[3];
    widenRgb565(static_cast<uint16_t>(pixel), rgb);
    canvasPixelOf[pixel] = 0xFF000000u | uint32_t{rgb[2]} << 16 | uint32_t{rgb[1]} << 8 | rgb[0];
  }
}

}  // namespace

bool platformOpenDisplay() {
  displayOpen = zd_display_open() != 0;
  if (displayOpen && canvasPixelOf[0] == 0) makeCanvasTable();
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
  for (int i = 0; i < kPixels; ++i) canvasMemory[i] = canvasPixelOf[displayMemory[i]];
  const double widenMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  zd_display_present(canvasMemory, widenMs);
}
