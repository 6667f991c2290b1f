#include "main/screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/rgb565.h"
#include "platform/headless/headlessControl.h"
#include "shell/frameBuffer.h"
#include "core/window.h"

void readPresentedFrame(uint16_t pixels[kFramePixels]) {
  const uint8_t* base = headlessDisplayMemory();
  if (base == nullptr) {
    std::memset(pixels, 0, kFramePixels * sizeof(uint16_t));
    return;
  }
  int32_t xPitch = 0;
  int32_t yPitch = 0;
  platformDisplayPitches(&xPitch, &yPitch);
  for (int row = 0; row < kFrameHeight; ++row) {
    for (int column = 0; column < kFrameWidth; ++column) {
      const int64_t offset = presentedPixelOffset(column, row, xPitch, yPitch);
      std::memcpy(&pixels[row * kFrameWidth + column], base + offset, sizeof(uint16_t));
    }
  }
}

bool writeScreenshot(const std::string& path, std::string* error) {
  std::vector<uint16_t> frame(kFramePixels);
  readPresentedFrame(frame.data());
  std::vector<uint8_t> rgb(kFramePixels * 3);
  for (int i = 0; i < kFramePixels; ++i) widenRgb565(frame[i], &rgb[i * 3]);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kFrameWidth;
  image.height = kFrameHeight;
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), kFrameWidth * 3, nullptr)) {
    *error = "cannot write screenshot " + path + ": " + image.message;
    return false;
  }
  return true;
}
