// Where each pixel lies in display memory for a pair of pitches, as the
// phone laid it out: every game and backend that writes or reads display
// memory by its pitches uses this rule.
#pragma once

#include <cstdint>
#include <cstring>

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

// Where the pixels of a picture lie in display memory: the first one, and the
// steps to the next column and to the next row.
struct DisplayWalk {
  int64_t first;
  int64_t columnStep;
  int64_t rowStep;

  // Row by row, top first, pixels side by side: one copy moves it all.
  constexpr bool isPlain() const {
    return columnStep == sizeof(uint16_t) && rowStep == kDisplayWidth * int64_t{sizeof(uint16_t)};
  }
};

constexpr DisplayWalk displayWalk(int32_t xPitch, int32_t yPitch) {
  return DisplayWalk{displayPixelOffset(0, 0, xPitch, yPitch), displayPitchStep(xPitch),
                     displayPitchStep(yPitch)};
}

// The one walk of display memory by its pitches: copies a picture in picture
// order (rows of kDisplayWidth pixels) into display memory at `base`...
inline void copyPictureToDisplay(const uint16_t* picture, uint8_t* base, const DisplayWalk& walk) {
  if (walk.isPlain()) {
    std::memcpy(base + walk.first, picture, kDisplayWidth * kDisplayHeight * sizeof(uint16_t));
    return;
  }
  for (int row = 0; row < kDisplayHeight; ++row) {
    uint8_t* pixel = base + walk.first + row * walk.rowStep;
    for (int column = 0; column < kDisplayWidth; ++column, pixel += walk.columnStep) {
      std::memcpy(pixel, &picture[row * kDisplayWidth + column], sizeof(uint16_t));
    }
  }
}

// ...or display memory back into a picture.
inline void copyDisplayToPicture(const uint8_t* base, const DisplayWalk& walk, uint16_t* picture) {
  if (walk.isPlain()) {
    std::memcpy(picture, base + walk.first, kDisplayWidth * kDisplayHeight * sizeof(uint16_t));
    return;
  }
  for (int row = 0; row < kDisplayHeight; ++row) {
    const uint8_t* pixel = base + walk.first + row * walk.rowStep;
    for (int column = 0; column < kDisplayWidth; ++column, pixel += walk.columnStep) {
      std::memcpy(&picture[row * kDisplayWidth + column], pixel, sizeof(uint16_t));
    }
  }
}
