// Display memory is one RGB565 picture in the module's memory. Presenting it
// only tells the page; at its next animation frame the page has it widened
// here into RGBA bytes in the module's memory too, where its ImageData lies
// over them. So a frame turn widens nothing, and of frames that come faster
// than the display (back to back, a watched run at 4x) only the one shown is.
#include <emscripten/emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/common/displayLayout.h"
#include "platform/common/rgb565.h"
#include "platform/web/webBackend.h"

namespace {

constexpr int kPixels = kDisplayWidth * kDisplayHeight;
uint16_t displayMemory[kPixels];
uint32_t canvasMemory[kPixels];  // R, G, B, A bytes: the wasm heap is little-endian
bool displayOpen = false;

// Widened as every picture file the game writes is (rgb565.h), so the canvas
// and a headless screenshot agree pixel for pixel.
#ifdef __wasm_simd128__
// Eight pixels at a time in 16-bit lanes (twice what the compiler makes of a
// pixel's shifts, which it widens in 32-bit lanes): each channel widened in its
// lane, red and green paired, blue and an opaque alpha paired, and the pairs
// interleaved into R, G, B, A bytes.
constexpr int kLanes = 8;

inline v128_t lanesOf(v128_t pixels, int right, int16_t mask) {
  return wasm_v128_and(wasm_u16x8_shr(pixels, right), wasm_i16x8_splat(mask));
}

void widenEight(const uint16_t* from, uint32_t* to) {
  const v128_t p = wasm_v128_load(from);
  const v128_t red = wasm_v128_or(lanesOf(p, 8, 0xF8), wasm_u16x8_shr(p, 13));
  const v128_t green = wasm_v128_or(lanesOf(p, 3, 0xFC), lanesOf(p, 9, 0x03));
  const v128_t blue = wasm_v128_or(wasm_v128_and(wasm_i16x8_shl(p, 3), wasm_i16x8_splat(0xF8)),
                                   lanesOf(p, 2, 0x07));
  const v128_t redGreen = wasm_v128_or(red, wasm_i16x8_shl(green, 8));
  const v128_t blueAlpha = wasm_v128_or(blue, wasm_i16x8_splat(static_cast<int16_t>(0xFF00)));
  wasm_v128_store(to, wasm_i16x8_shuffle(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11));
  wasm_v128_store(to + 4, wasm_i16x8_shuffle(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15));
}

void widenPicture() {
  static_assert(kPixels % kLanes == 0, "whole steps of eight pixels");
  for (int i = 0; i < kPixels; i += kLanes) widenEight(&displayMemory[i], &canvasMemory[i]);
}
#else
inline uint32_t canvasPixelOf(uint32_t pixel) {
  const uint32_t r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
  return 0xFF000000u | (b5 << 3 | b5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (r5 << 3 | r5 >> 2);
}

void widenPicture() {
  for (int i = 0; i < kPixels; ++i) canvasMemory[i] = canvasPixelOf(displayMemory[i]);
}
#endif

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
  widenPicture();
  return canvasMemory;
}
