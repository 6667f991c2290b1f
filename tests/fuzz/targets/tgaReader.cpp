// The TGA reader over any file, at any size a caller could ask for: the first
// two bytes choose the width and height (1 to 256), the rest is the file.
#include <vector>

#include "fuzz/fuzzTarget.h"
#include "gfx/tgaReader.h"

namespace {

int fuzzTgaReader(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0];
  const int height = 1 + data[1];
  const std::string path = fuzzWriteFile("image.tga", data + 2, size - 2);
  // Exactly the pixels asked for, so a write past them is caught.
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0x1234);
  fuzzCheck(loadTga(path.c_str(), width, height, pixels.data()), "an existing file loads");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("tgaReader", fuzzTgaReader)
