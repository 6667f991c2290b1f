// F12: the last picture as a PNG at its own 176 x 220 and as the window shows
// it (whole scale), into screenshots/ of the save folder, named by the time.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/common/folderCreation.h"
#include "platform/common/rgb565.h"
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr int kSmallestCopyScale = 2;

bool writeRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
}

std::vector<uint8_t> widened(const uint16_t* pixels, int scale) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kDisplayWidth * scale) * kDisplayHeight * scale * 3);
  for (int y = 0; y < kDisplayHeight * scale; ++y) {
    for (int x = 0; x < kDisplayWidth * scale; ++x) {
      widenRgb565(pixels[(y / scale) * kDisplayWidth + x / scale], &rgb[(static_cast<size_t>(y) * kDisplayWidth * scale + x) * 3]);
    }
  }
  return rgb;
}

// "zelbydog-2024-05-01_13-45-07", with "-2", "-3"... should that be taken.
std::string freshStem(const std::string& folder) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  std::string stem = folder + "zelbydog-" + stamp;
  for (int n = 2; std::FILE* taken = std::fopen((stem + ".png").c_str(), "rb"); ++n) {
    std::fclose(taken);
    stem = folder + "zelbydog-" + stamp + "-" + std::to_string(n);
  }
  return stem;
}

}  // namespace

void saveScreenshot() {
  char saveFolder[kPathCapacity];
  if (!platformSaveFolder(saveFolder, sizeof saveFolder)) {
    std::fprintf(stderr, "zelbydog: no save folder to put a screenshot in\n");
    return;
  }
  const std::string folder = std::string(saveFolder) + "screenshots/";
  if (!makeFolderWithParents(folder.c_str(), 0700)) {
    std::fprintf(stderr, "zelbydog: cannot make the folder %s\n", folder.c_str());
    return;
  }
  const int scale = currentScale() > kSmallestCopyScale ? currentScale() : kSmallestCopyScale;
  const std::string stem = freshStem(folder);
  const std::string plain = stem + ".png";
  const std::string scaled = stem + "-" + std::to_string(scale) + "x.png";
  const uint16_t* picture = presentedPicture();
  if (!writeRgbPng(plain, widened(picture, 1), kDisplayWidth, kDisplayHeight) ||
      !writeRgbPng(scaled, widened(picture, scale), kDisplayWidth * scale, kDisplayHeight * scale)) {
    std::fprintf(stderr, "zelbydog: cannot write a screenshot in %s\n", folder.c_str());
    return;
  }
  std::printf("zelbydog: screenshot saved as %s and %s\n", plain.c_str(), scaled.c_str());
  std::fflush(stdout);
}
