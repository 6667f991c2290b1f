/*
 * Reads the picture back out of the headless display's memory, either copied into frame order or
 * in place, and writes it as a PNG. Both readers go through presentedMemory, which pairs the
 * memory's base with a walk made from the pitches in force at that moment. Screenshots start from
 * the copy, so the PNG writer never deals with pitches.
 */
#include "main/headless/presentedPicture.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/displayLayout.h"
#include "platform/headless/headlessControl.h"
#include "platform/headless/outputFiles.h"
#include "shell/frameBuffer.h"

namespace {

// Display memory as the headless display holds it, and how to walk it.
const uint8_t* presentedMemory(DisplayWalk* walk) {
  int32_t xPitch = 0;
  int32_t yPitch = 0;
  platformDisplayPitches(&xPitch, &yPitch);
  *walk = displayWalk(xPitch, yPitch);
  return headlessDisplayMemory();
}

}  // namespace

void readPresentedFrame(uint16_t pixels[kFramePixels]) {
  DisplayWalk walk{};
  const uint8_t* base = presentedMemory(&walk);
  if (base == nullptr) {
    // Without display memory the caller still gets a fully written buffer, all black.
    std::memset(pixels, 0, kFramePixels * sizeof(uint16_t));
    return;
  }
  copyDisplayToPicture(base, walk, pixels);
}

const uint8_t* presentedFrameInPlace() {
  DisplayWalk walk{};
  const uint8_t* base = presentedMemory(&walk);
  return base != nullptr && walk.isPlain() ? base + walk.first : nullptr;
}

bool writeScreenshot(const std::string& path, std::string* error) {
  std::vector<uint16_t> frame(kFramePixels);
  readPresentedFrame(frame.data());
  std::string reason;
  if (writeDisplayPng(path, frame.data(), 1, &reason)) return true;
  *error = "cannot write screenshot " + reason;
  return false;
}
