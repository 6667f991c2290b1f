// F12: the last picture as a PNG at its own 176 x 220 and as the window shows
// it (whole scale), into screenshots/ of the save folder, named by the time.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/common/folderCreation.h"
#include "platform/common/pngWriter.h"
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr int kSmallestCopyScale = 2;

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
  std::string error;
  if (!writeDisplayPng(plain, picture, 1, &error) ||
      !writeDisplayPng(scaled, picture, scale, &error)) {
    std::fprintf(stderr, "zelbydog: cannot write a screenshot in %s: %s\n", folder.c_str(),
                 error.c_str());
    return;
  }
  std::printf("zelbydog: screenshot saved as %s and %s\n", plain.c_str(), scaled.c_str());
  std::fflush(stdout);
}
