// F12: the last picture as a PNG at its own 176 x 220 and as the window shows
// it (whole scale), into screenshots/ of the save folder, named by the time.
// The save folder may be shared (--save-dir): only a screenshots/ folder of
// the player's own is used, and each file is new, never through a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/common/folderCreation.h"
#include "platform/common/pngWriter.h"
#include "platform/common/writeAll.h"
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr int kSmallestCopyScale = 2;
// Names tried for one second's screenshots before giving up.
constexpr int kMostNamesASecond = 100;
constexpr const char* kFolderName = "screenshots";

// The PNG file's bytes; empty when it cannot be encoded.
std::vector<uint8_t> encodedPng(const uint16_t* picture, int scale) {
  std::vector<uint8_t> png;
  std::string error;
  if (!encodeDisplayPng(picture, scale, &png, &error)) png.clear();
  return png;
}

// screenshots/ in the save folder, made 0700 if missing; refused when it is
// a link or someone else's (another user could read, swap or replace what
// goes in it). Opened from the save folder without a trailing slash, which
// would make the kernel follow a link despite O_NOFOLLOW.
int openOwnFolder(const char* saveFolder) {
  const int parent = ::open(saveFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return -1;
  if (::mkdirat(parent, kFolderName, 0700) != 0 && errno != EEXIST) {
    const int reason = errno;
    ::close(parent);
    errno = reason;
    return -1;
  }
  const int fd = ::openat(parent, kFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int reason = errno;
  ::close(parent);
  if (fd < 0) {
    errno = reason == ENOTDIR ? ELOOP : reason;
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid()) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

// Creates name in the folder, new (a file or a link already there is never
// opened) and whole; false with nothing left behind otherwise.
bool createNew(int folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  const int fd =
      ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0 || !written) {
    const int reason = errno;
    ::unlinkat(folder, name.c_str(), 0);
    errno = reason != 0 ? reason : EIO;
    return false;
  }
  return true;
}

std::string timeStamp() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return stamp;
}

// Writes both pictures under the first stem free for both: "zelbydog-STAMP",
// then "-2", "-3"... Both or neither; the stem, or empty after a failure.
std::string writeBoth(int folder, const std::vector<uint8_t>& plain,
                      const std::vector<uint8_t>& scaled, int scale, std::string* failure) {
  const std::string stamp = "zelbydog-" + timeStamp();
  for (int n = 1; n <= kMostNamesASecond; ++n) {
    const std::string stem = n == 1 ? stamp : stamp + "-" + std::to_string(n);
    const std::string first = stem + ".png";
    if (!createNew(folder, first, plain)) {
      if (errno == EEXIST) continue;
      *failure = std::strerror(errno);
      return "";
    }
    if (createNew(folder, stem + "-" + std::to_string(scale) + "x.png", scaled)) return stem;
    const int reason = errno;
    ::unlinkat(folder, first.c_str(), 0);
    if (reason == EEXIST) continue;
    *failure = std::strerror(reason);
    return "";
  }
  *failure = "every name for this second is taken";
  return "";
}

}  // namespace

void saveScreenshot() {
  char saveFolder[kPathCapacity];
  if (!platformSaveFolder(saveFolder, sizeof saveFolder)) {
    std::fprintf(stderr, "zelbydog: no save folder to put a screenshot in\n");
    return;
  }
  const std::string folder = std::string(saveFolder) + kFolderName + "/";
  const int folderFd = makeFolderWithParents(saveFolder, 0700) ? openOwnFolder(saveFolder) : -1;
  if (folderFd < 0) {
    std::fprintf(stderr, "zelbydog: cannot use the folder %s: %s\n", folder.c_str(),
                 errno == EPERM   ? "it is not the player's own"
                 : errno == ELOOP ? "it is a link or not a folder"
                                  : std::strerror(errno));
    return;
  }
  const int scale = currentScale() > kSmallestCopyScale ? currentScale() : kSmallestCopyScale;
  const uint16_t* picture = presentedPicture();
  const std::vector<uint8_t> plain = encodedPng(picture, 1);
  const std::vector<uint8_t> scaled = encodedPng(picture, scale);
  std::string failure = "the picture could not be encoded";
  const std::string stem =
      plain.empty() || scaled.empty() ? "" : writeBoth(folderFd, plain, scaled, scale, &failure);
  ::close(folderFd);
  if (stem.empty()) {
    std::fprintf(stderr, "zelbydog: cannot write a screenshot in %s: %s\n", folder.c_str(),
                 failure.c_str());
    return;
  }
  std::printf("zelbydog: screenshot saved as %s%s.png and %s%s-%dx.png\n", folder.c_str(),
              stem.c_str(), folder.c_str(), stem.c_str(), scale);
  std::fflush(stdout);
}
