// Where each pixel lies in display memory for a pair of pitches, as the
// phone laid it out: every game and backend that writes or reads display
// memory by its pitches uses this rule.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The pitches of display memory laid out row by row, top first: what the
// desktop and the browser use, and the headless display's unless told otherwise.
constexpr int32_t kPlainXPitch = 2;
constexpr int32_t kPlainYPitch = kDisplayWidth * 2;

// A pitch rounded to an even step, away from zero when negative: 3 -> 2, -3 -> -4.
constexpr int64_t displayPitchStep(int32_t pitch) {
  return static_cast<int64_t>(pitch & ~int32_t{1});
}

// Byte offset of pixel (column, row) from the address platformBeginDraw
// gives. Memory that runs upward starts 440 bytes further in, as the phone's did.
constexpr int64_t displayPixelOffset(int column, int row, int32_t xPitch, int32_t yPitch) {
  return (yPitch < 0 ? 440 : 0) + row * displayPitchStep(yPitch) +
         column * displayPitchStep(xPitch);
}
