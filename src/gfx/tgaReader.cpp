// Turning the game's 8-bit colour-mapped TGA files into RGB565 pixels.
#include "gfx/tgaReader.h"

#include <cstddef>
#include <cstdlib>

#include "platform/platform.h"

// The header is never read: palette and indices sit at fixed offsets.
constexpr size_t kMapOffset = 18;
constexpr size_t kIndexOffset = 786;
constexpr size_t kSlack = 788;  // header, map and two spare bytes

uint16_t convertMapEntry(uint8_t blue, uint8_t green, uint8_t red) {
  return static_cast<uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

namespace {

void convertMap(const uint8_t* buffer, uint16_t table[256]) {
  for (size_t i = 0; i < 256; ++i) {
    const uint8_t* entry = buffer + kMapOffset + 3 * i;
    table[i] = convertMapEntry(entry[0], entry[1], entry[2]);
  }
}

// The file stores the bottom row first; the output starts with the top row.
void convertRows(const uint8_t* buffer, const uint16_t table[256], size_t width, size_t height,
                 uint16_t* pixels) {
  for (size_t r = 0; r < height; ++r) {
    const uint8_t* source = buffer + kIndexOffset + (height - 1 - r) * width;
    uint16_t* target = pixels + r * width;
    for (size_t c = 0; c < width; ++c) target[c] = table[source[c]];
  }
}

}  // namespace

bool loadTga(const char* path, int width, int height, uint16_t* pixels) {
  if (path == nullptr || path[0] == '\0' || width <= 0 || height <= 0) return false;
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(height);
  const size_t bufferBytes = w * h + kSlack;
  // Deviation [zeroed-memory]: zeroed, so what a short or empty file lacks reads as index 0 (and a
  // missing map as black): a definite picture, never leftovers.
  uint8_t* buffer = static_cast<uint8_t*>(std::calloc(bufferBytes, 1));
  if (buffer == nullptr) return false;
  if (platformReadFile(path, buffer, bufferBytes) < 0) {
    std::free(buffer);
    return false;
  }
  uint16_t table[256];
  convertMap(buffer, table);
  convertRows(buffer, table, w, h, pixels);
  std::free(buffer);
  return true;
}
