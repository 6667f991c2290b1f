#include "main/screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/outputFiles.h"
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
  // Encoded in memory, so a failed write is ours to clean up: the PNG
  // library's own file writer removes the file it could not finish.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), kFrameWidth * 3, nullptr)) {
    *error = "cannot encode screenshot " + path + ": " + image.message;
    return false;
  }
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), kFrameWidth * 3, nullptr)) {
    *error = "cannot encode screenshot " + path + ": " + image.message;
    return false;
  }
  std::string reason;
  if (!writeOutputFile(path, png.data(), size, &reason)) {
    *error = "cannot write screenshot " + reason;
    return false;
  }
  return true;
}
