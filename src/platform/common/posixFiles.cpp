// Whole-file reads and writes on a POSIX file system, with the game's
// open-or-create reading and all-or-nothing writing.
#include "platform/common/posixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

// Reads until capacity or end of file; false on a read error.
bool readFully(int fd, unsigned char* buffer, size_t capacity, size_t* count) {
  *count = 0;
  while (*count < capacity) {
    const ssize_t got = ::read(fd, buffer + *count, capacity - *count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    *count += static_cast<size_t>(got);
  }
  return true;
}

bool writeFully(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Flushes the folder holding path, so a rename survives a power cut.
void syncFolderOf(const char* path) {
  char folder[kPathCapacity];
  std::snprintf(folder, sizeof folder, "%s", path);
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) {
    std::snprintf(folder, sizeof folder, ".");
  } else {
    slash[slash == folder ? 1 : 0] = '\0';
  }
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool posixExecutableFolder(char* out, size_t capacity) {
  char path[kPathCapacity];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  slash[1] = '\0';
  if (std::strlen(path) + 1 > capacity) return false;
  std::memcpy(out, path, std::strlen(path) + 1);
  return true;
}

int64_t platformReadFile(const char* path, void* buffer, size_t capacity) {
  const int fd = ::open(path, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  size_t count = 0;
  readFully(fd, static_cast<unsigned char*>(buffer), capacity, &count);
  if (::close(fd) != 0) return -1;
  return static_cast<int64_t>(count);
}

bool platformWriteFile(const char* path, const void* data, size_t size) {
  char temporary[kPathCapacity];
  const int wanted = std::snprintf(temporary, sizeof temporary, "%s.tmp-XXXXXX", path);
  if (wanted < 0 || static_cast<size_t>(wanted) >= sizeof temporary) return false;
  const int fd = ::mkstemp(temporary);
  if (fd < 0) return false;
  bool ok = writeFully(fd, static_cast<const unsigned char*>(data), size);
  ok = ok && ::fchmod(fd, 0644) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary, path) == 0;
  if (!ok) {
    ::unlink(temporary);
    return false;
  }
  syncFolderOf(path);
  return true;
}
