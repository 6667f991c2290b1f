// RGB565 pixels widened to the canvas's R, G, B, A bytes (little-endian
// words), as every picture file the game writes widens them (rgb565.h), so
// the canvas and a headless screenshot agree pixel for pixel.
#pragma once

#include <cstdint>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#ifdef __wasm_simd128__
// Eight pixels at a time in 16-bit lanes (twice what the compiler makes of a
// pixel's shifts, which it widens in 32-bit lanes): each channel widened in its
// lane, red and green paired, blue and an opaque alpha paired, and the pairs
// interleaved into R, G, B, A bytes.
constexpr int kCanvasPixelStep = 8;

inline v128_t canvasLanes(v128_t pixels, int right, int16_t mask) {
  return wasm_v128_and(wasm_u16x8_shr(pixels, right), wasm_i16x8_splat(mask));
}

inline void widenEightToCanvas(const uint16_t* from, uint32_t* to) {
  const v128_t p = wasm_v128_load(from);
  const v128_t red = wasm_v128_or(canvasLanes(p, 8, 0xF8), wasm_u16x8_shr(p, 13));
  const v128_t green = wasm_v128_or(canvasLanes(p, 3, 0xFC), canvasLanes(p, 9, 0x03));
  const v128_t blue = wasm_v128_or(wasm_v128_and(wasm_i16x8_shl(p, 3), wasm_i16x8_splat(0xF8)),
                                   canvasLanes(p, 2, 0x07));
  const v128_t redGreen = wasm_v128_or(red, wasm_i16x8_shl(green, 8));
  const v128_t blueAlpha = wasm_v128_or(blue, wasm_i16x8_splat(static_cast<int16_t>(0xFF00)));
  wasm_v128_store(to, wasm_i16x8_shuffle(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11));
  wasm_v128_store(to + 4, wasm_i16x8_shuffle(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15));
}

// `count` a whole number of steps.
inline void widenToCanvas(const uint16_t* from, uint32_t* to, int count) {
  for (int i = 0; i < count; i += kCanvasPixelStep) widenEightToCanvas(from + i, to + i);
}
#else
constexpr int kCanvasPixelStep = 1;

inline void widenToCanvas(const uint16_t* from, uint32_t* to, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t r5 = from[i] >> 11, g6 = (from[i] >> 5) & 0x3F, b5 = from[i] & 0x1FU;
    to[i] =
        0xFF000000U | (b5 << 3 | b5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (r5 << 3 | r5 >> 2);
  }
}
#endif
