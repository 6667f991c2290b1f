#include "webIcons.h"

#include "outputFiles.h"
#include "pngFile.h"

namespace {

const Rgb kGround{29, 26, 43};  // the page's own dark ground
const Rgb kLawn{88, 150, 64};

// The dog fills about three quarters of the icon, well inside the circle that
// launchers keep of a maskable icon.
Picture makeIcon(const Picture& dog, int size) {
  Picture icon(size, size, kGround);
  const int centre = size / 2;
  const int radius = size * 2 / 5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x - centre, dy = y - centre;
      if (dx * dx + dy * dy <= radius * radius) icon.at(x, y) = kLawn;
    }
  }
  const int step = size * 5 / 8 / dog.width;
  const int left = centre - dog.width * step / 2, top = centre - dog.height * step / 2;
  for (int y = 0; y < dog.height * step; ++y) {
    for (int x = 0; x < dog.width * step; ++x) {
      const Rgb pixel = dog.at(x / step, y / step);
      if (pixel != kKey) icon.at(left + x, top + y) = pixel;
    }
  }
  return icon;
}

}  // namespace

void writeWebIcons(const ArtLibrary& library, const std::string& folder) {
  makeFolder(folder);
  const Picture& dog = art(library, "dogDown1");
  for (int size : {192, 512})
    writePng(folder + "/icon-" + std::to_string(size) + ".png", makeIcon(dog, size));
}
