/*
 * Builds the enlarged picture as one RGB buffer, then has libpng encode it in memory twice: first
 * without a buffer to learn the size, then into the caller's vector. If either run fails, libpng's
 * message is copied out and the call ends.
 */
#include "platform/common/pngWriter.h"

#include <png.h>

#include <cstring>

#include "platform/common/rgb565.h"
#include "platform/platform.h"

bool encodeDisplayPng(const uint16_t* pixels, int scale, std::vector<uint8_t>* png,
                      std::string* error) {
  const int width = kDisplayWidth * scale;
  const int height = kDisplayHeight * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats each pixel: at scale 2, x of 6 and 7 both read column 3, and two
      // rows of y read the same picture row.
      widenRgb565(pixels[(y / scale) * kDisplayWidth + x / scale],
                  &rgb[static_cast<size_t>(y * width + x) * 3]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // In memory, so a failed write is ours to clean up: the PNG library's own
  // file writer removes the file it could not finish.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), width * 3, nullptr)) {
    *error = image.message;
    return false;
  }
  png->resize(size);
  if (!png_image_write_to_memory(&image, png->data(), &size, 0, rgb.data(), width * 3, nullptr)) {
    *error = image.message;
    return false;
  }
  // The second run sets size to the bytes it wrote.
  png->resize(size);
  return true;
}
