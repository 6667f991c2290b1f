/*
 * Makes a folder and its missing parents by ending a copy of the path at each slash in turn, so
 * "a/b" makes "a", then "a/b"; a failure stops it and leaves the folders already made.
 */
#include "platform/common/folderCreation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace {

bool isFolder(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// One level; a folder made meanwhile by someone else counts as made.
bool makeOne(const char* path, unsigned mode) {
  if (::mkdir(path, static_cast<mode_t>(mode)) == 0) return true;
  // EEXIST is also given for a plain file of that name, which must not count as success.
  return errno == EEXIST && isFolder(path);
}

}  // namespace

bool makeFolderWithParents(const char* path, unsigned mode) {
  char partial[kPathCapacity];
  const size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof partial) return false;
  std::memcpy(partial, path, length + 1);
  // Starting at 1 skips the leading slash of an absolute path, and going up to length lets the
  // closing NUL end the last part.
  for (size_t i = 1; i <= length; ++i) {
    if (partial[i] != '/' && partial[i] != '\0') continue;
    const char kept = partial[i];
    partial[i] = '\0';
    if (!isFolder(partial) && !makeOne(partial, mode)) return false;
    partial[i] = kept;
  }
  return true;
}
