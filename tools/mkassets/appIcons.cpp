/*
 * Makes the application's icons, one square PNG per size, from a single 16 x 16 picture in the art
 * library. Each size is enlarged by a whole factor, encoded in memory and then handed to
 * writeIfChanged. A picture of the wrong size or a failed encoding is reported through fail.
 */
#include "appIcons.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "failure.h"
#include "outputFiles.h"

namespace {

// The first size must equal the picture's width, and the others must be multiples of it: 48 / 16
// gives scale 3.
const int kSizes[] = {16, 32, 48, 64, 128, 256};

// RGBA rows of the picture at a whole scale; the key is see-through.
std::vector<uint8_t> scaledRgba(const Picture& picture, int scale) {
  const int width = picture.width * scale;
  std::vector<uint8_t> rgba(size_t(width) * picture.height * scale * 4);
  for (int y = 0; y < picture.height * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats each source pixel: at scale 3, columns 0 to 2 all read source
      // column 0.
      const Rgb c = picture.at(x / scale, y / scale);
      uint8_t* out = &rgba[(size_t(y) * width + x) * 4];
      const bool clear = c == kKey;
      out[0] = clear ? 0 : c.r;
      out[1] = clear ? 0 : c.g;
      out[2] = clear ? 0 : c.b;
      out[3] = clear ? 0 : 255;
    }
  }
  return rgba;
}

// Into memory first, so an unchanged icon keeps its file's date.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int size,
                               const std::string& name) {
  png_image image;
  // libpng's simplified API needs the structure zeroed and its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  // With no buffer, this call only reports the size needed.
  if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr)) {
    fail("cannot encode " + name);
  }
  std::vector<uint8_t> encoded(bytes);
  if (!png_image_write_to_memory(&image, encoded.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
    fail("cannot encode " + name);
  }
  encoded.resize(bytes);
  return encoded;
}

}  // namespace

void writeAppIcons(const ArtLibrary& library, const std::string& outFolder) {
  const Picture& dog = art(library, "dogDown1");
  if (dog.width != dog.height || dog.width != kSizes[0]) fail("the icon's dog is not 16 x 16");
  const std::string folder = outFolder + "/icons";
  makeFolder(folder);
  for (int size : kSizes) {
    const std::string name = "zelbydog-" + std::to_string(size) + ".png";
    writeIfChanged(folder + "/" + name, encodePng(scaledRgba(dog, size / dog.width), size, name));
  }
}
