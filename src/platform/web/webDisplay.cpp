// Display memory is one RGB565 picture in the module's memory. Presenting it
// only tells the page; at its next animation frame the page has it widened
// here into RGBA bytes in the module's memory too, where its ImageData lies
// over them. So a frame turn widens nothing, and of frames that come faster
// than the display (back to back, a watched run at 4x) only the one shown is.
#include <emscripten/emscripten.h>

#include "platform/common/displayLayout.h"
#include "platform/web/canvasPixels.h"
#include "platform/web/webBackend.h"

namespace {

constexpr int kPixels = kDisplayWidth * kDisplayHeight;
uint16_t displayMemory[kPixels];
uint32_t canvasMemory[kPixels];  // R, G, B, A bytes: the wasm heap is little-endian
bool displayOpen = false;
static_assert(kPixels % kCanvasPixelStep == 0, "the picture widens in whole steps");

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
  if (displayOpen) zd_display_present();
}

// The page is about to put the latest picture on the canvas (also once the
// display has closed: the canvas keeps the last picture). Display memory holds
// a whole picture whenever the page runs, as frames never yield mid-way.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* zdWidenPicture() {
  widenToCanvas(displayMemory, canvasMemory, kPixels);
  return canvasMemory;
}
