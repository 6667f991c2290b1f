/*
 * Copies the headless display into a plain row-by-row frame of 16-bit pixels and saves it as a
 * PNG; going through the display's pitches gives the frame the same layout whichever pitches are
 * in force.
 */
#include "main/screenshot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/displayLayout.h"
#include "platform/common/pngWriter.h"
#include "platform/headless/headlessControl.h"
#include "shell/frameBuffer.h"

void readPresentedFrame(uint16_t pixels[kFramePixels]) {
  const uint8_t* base = headlessDisplayMemory();
  if (base == nullptr) {
    // Without display memory the frame is all zeros, so the caller gets a black picture and not
    // leftover data.
    std::memset(pixels, 0, kFramePixels * sizeof(uint16_t));
    return;
  }
  int32_t xPitch = 0;
  int32_t yPitch = 0;
  platformDisplayPitches(&xPitch, &yPitch);
  for (int row = 0; row < kFrameHeight; ++row) {
    for (int column = 0; column < kFrameWidth; ++column) {
      const int64_t offset = displayPixelOffset(column, row, xPitch, yPitch);
      std::memcpy(&pixels[row * kFrameWidth + column], base + offset, sizeof(uint16_t));
    }
  }
}

bool writeScreenshot(const std::string& path, std::string* error) {
  std::vector<uint16_t> frame(kFramePixels);
  readPresentedFrame(frame.data());
  std::string reason;
  if (writeDisplayPng(path, frame.data(), 1, &reason)) return true;
  *error = "cannot write screenshot " + reason;
  return false;
}
