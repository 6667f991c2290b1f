// Whole-file reads and writes on a POSIX file system, with the game's
// open-or-create reading and all-or-nothing writing.
#include "platform/common/posixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/backgroundWrite.h"
#include "platform/common/writeAll.h"
#include "platform/platform.h"

namespace {

// What platformWriteFile writes before the rename: one fixed name per file, so
// an interrupted save leaves at most this one behind.
constexpr const char* kTemporarySuffix = ".tmp";

// Why saves are withheld, or null while they are made.
const char* savesWithheld = nullptr;

void warn(const char* path, const char* what) {
  std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, path, what);
}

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
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Deviation [regular-files]: never waits (a FIFO would block the open until a writer came) and
// never follows a symlink when it creates: a dangling link is refused, not created outside the
// folder. -1 when nothing usable could be opened.
int openOrCreateForReading(const char* path) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path, kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path, kFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0 && errno == EEXIST) warn(path, "a link to nothing; treated as missing");
  }
  if (fd < 0 && errno == ELOOP) warn(path, "a loop of links; treated as missing");
  if (fd < 0) return -1;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    warn(path, "not a regular file; treated as missing");
    ::close(fd);
    return -1;
  }
  return fd;
}

bool temporaryPathOf(const char* path, char out[kPathCapacity]) {
  const int wanted = std::snprintf(out, kPathCapacity, "%s%s", path, kTemporarySuffix);
  return wanted >= 0 && static_cast<size_t>(wanted) < kPathCapacity;
}

// Writes the temporary file whole and renames it over path; the reason on failure.
const char* replaceThroughTemporary(const char* path, const char* temporary,
                                    const unsigned char* data, size_t size) {
  // Deviation [atomic-save]: O_EXCL, so two saves never share the temporary
  // file, and a link put in its place is never followed.
  const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  int failure = 0;
  if (!writeAll(fd, data, size) || ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary, path) != 0) failure = errno;
  if (failure == 0) return nullptr;
  ::unlink(temporary);
  return std::strerror(failure != 0 ? failure : EIO);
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
  const int fd = openOrCreateForReading(path);
  if (fd < 0) return -1;
  size_t count = 0;
  // A read that fails part-way is a failure, not a short file.
  const bool read = readFully(fd, static_cast<unsigned char*>(buffer), capacity, &count);
  if (::close(fd) != 0 || !read) return -1;
  return static_cast<int64_t>(count);
}

// Deviation [save-failure-shown]: a write past `ulimit -f` must fail like a
// full disk, not end the game; ignored from the start, so that recordings,
// screenshots and dumps fail as plainly as saves.
void platformPrepareWrites() {
  std::signal(SIGXFSZ, SIG_IGN);
  startBackgroundWriter();
}

bool posixReplacementTarget(const char* path, char* out, size_t capacity, const char** why) {
  const char* target = path;
  char resolved[PATH_MAX];
  struct stat link {};
  if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
    if (::realpath(path, resolved) == nullptr) {
      *why = errno == ENOENT ? "it is a link to nothing" : std::strerror(errno);
      return false;
    }
    target = resolved;
  }
  if (std::strlen(target) + 1 > capacity) {
    *why = "the path is too long";
    return false;
  }
  // Replacing is no licence: a file this user could not write stays as it is.
  if (::faccessat(AT_FDCWD, target, F_OK, AT_EACCESS) == 0 &&
      ::faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
    *why = "this user may not write it";
    return false;
  }
  std::memmove(out, target, std::strlen(target) + 1);
  return true;
}

void posixWithholdSaves(const char* why) { savesWithheld = why; }

bool platformWriteFile(const char* path, const void* data, size_t size) {
  char target[kPathCapacity];
  char temporary[kPathCapacity];
  const char* failure = savesWithheld;
  if (failure == nullptr && posixReplacementTarget(path, target, sizeof target, &failure)) {
    failure = temporaryPathOf(target, temporary)
                  ? replaceThroughTemporary(target, temporary,
                                            static_cast<const unsigned char*>(data), size)
                  : "the path is too long";
  }
  if (failure != nullptr) {
    std::fprintf(stderr, "%s: could not save %s: %s\n", program_invocation_short_name, path,
                 failure);
    return false;
  }
  syncFolderOf(target);
  return true;
}

// Withheld saves are lost from the start, so the table says UNSAVED at once.
bool platformTakeLostSave() { return savesWithheld != nullptr; }

void platformDiscardInterruptedWrite(const char* path) {
  char target[kPathCapacity];
  char temporary[kPathCapacity];
  const char* ignored = nullptr;
  if (savesWithheld != nullptr || !posixReplacementTarget(path, target, sizeof target, &ignored))
    return;
  if (temporaryPathOf(target, temporary)) ::unlink(temporary);
}
