#include "main/headless/presentedPicture.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/displayLayout.h"
#include "platform/headless/headlessControl.h"
#include "platform/headless/outputFiles.h"
#include "shell/frameBuffer.h"

namespace {

// Where display memory holds the presented pixels: the first one and the
// steps to the next column and row, by the rule presentFrame writes with.
struct PresentedLayout {
  const uint8_t* first;
  int64_t columnStep;
  int64_t rowStep;
};

bool presentedLayout(PresentedLayout* layout) {
  const uint8_t* base = headlessDisplayMemory();
  if (base == nullptr) return false;
  int32_t xPitch = 0;
  int32_t yPitch = 0;
  platformDisplayPitches(&xPitch, &yPitch);
  const int64_t start = displayPixelOffset(0, 0, xPitch, yPitch);
  layout->first = base + start;
  layout->columnStep = displayPixelOffset(1, 0, xPitch, yPitch) - start;
  layout->rowStep = displayPixelOffset(0, 1, xPitch, yPitch) - start;
  return true;
}

bool isFrameOrder(const PresentedLayout& layout) {
  return layout.columnStep == sizeof(uint16_t) && layout.rowStep == kFrameWidth * sizeof(uint16_t);
}

}  // namespace

void readPresentedFrame(uint16_t pixels[kFramePixels]) {
  PresentedLayout layout;
  if (!presentedLayout(&layout)) {
    std::memset(pixels, 0, kFramePixels * sizeof(uint16_t));
    return;
  }
  if (isFrameOrder(layout)) {
    std::memcpy(pixels, layout.first, kFramePixels * sizeof(uint16_t));  // the usual pitches
    return;
  }
  for (int row = 0; row < kFrameHeight; ++row) {
    const uint8_t* pixel = layout.first + row * layout.rowStep;
    for (int column = 0; column < kFrameWidth; ++column, pixel += layout.columnStep) {
      std::memcpy(&pixels[row * kFrameWidth + column], pixel, sizeof(uint16_t));
    }
  }
}

const uint8_t* presentedFrameInPlace() {
  PresentedLayout layout;
  return presentedLayout(&layout) && isFrameOrder(layout) ? layout.first : nullptr;
}

bool writeScreenshot(const std::string& path, std::string* error) {
  std::vector<uint16_t> frame(kFramePixels);
  readPresentedFrame(frame.data());
  std::string reason;
  if (writeDisplayPng(path, frame.data(), 1, &reason)) return true;
  *error = "cannot write screenshot " + reason;
  return false;
}
