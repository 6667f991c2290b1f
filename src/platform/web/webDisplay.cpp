// Display memory is one RGB565 picture in the module's memory; presenting it
// hands it to the page, which converts it to the canvas.
#include "platform/common/displayLayout.h"
#include "platform/web/webBackend.h"

namespace {

uint16_t displayMemory[kDisplayWidth * kDisplayHeight];
bool displayOpen = false;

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
  if (displayOpen) zd_display_present(displayMemory);
}
