/*
 * Calls write repeatedly, advancing past what each call took, so a size of 0 succeeds at once.
 */
#include "platform/common/writeAll.h"

#include <unistd.h>

#include <cerrno>

bool writeAll(int fd, const void* data, size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = ::write(fd, next, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // Retrying here could loop without progress.
    if (put == 0) {
      errno = EIO;
      return false;
    }
    next += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}
