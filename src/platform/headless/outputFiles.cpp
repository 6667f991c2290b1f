#include "platform/headless/outputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/common/pngWriter.h"
#include "platform/common/posixFiles.h"
#include "platform/common/writeAll.h"

namespace {

// Enough to keep a hash log down to a few writes a second.
constexpr size_t kBuffered = 64 * 1024;

}  // namespace

OutputFile::~OutputFile() { abandon(); }

bool OutputFile::open(const std::string& path, std::string* error) {
  abandon();
  path_ = path;
  failure_ = 0;
  struct stat there {};
  const bool exists = ::stat(path.c_str(), &there) == 0;
  if (exists && S_ISDIR(there.st_mode)) {
    *error = path + " is a folder";
    return false;
  }
  if (exists && !S_ISREG(there.st_mode)) {
    // A device or a pipe: written as it is. O_NONBLOCK so that a FIFO nobody
    // reads is an error, not a hang; cleared for the writes themselves.
    fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      *error = path + ": " + std::strerror(errno);
      return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
  }
  // A link is written through; a file this user could not write is refused.
  char target[PATH_MAX];
  const char* why = nullptr;
  if (!posixReplacementTarget(path.c_str(), target, sizeof target, &why)) {
    *error = path + ": " + why;
    return false;
  }
  target_ = target;
  std::vector<char> name(target_.begin(), target_.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  temporary_ = name.data();
  // mkstemp makes 0600; an output is as readable as any file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  return true;
}

void OutputFile::write(const void* data, size_t size) {
  if (fd_ < 0 || failure_ != 0) return;
  pending_.append(static_cast<const char*>(data), size);
  if (pending_.size() >= kBuffered) flush();
}

bool OutputFile::flush() {
  if (failure_ == 0 && !writeAll(fd_, pending_.data(), pending_.size())) {
    failure_ = errno != 0 ? errno : EIO;
  }
  pending_.clear();
  return failure_ == 0;
}

bool OutputFile::finish(std::string* error) {
  if (fd_ < 0) {
    *error = path_ + ": not open";
    return false;
  }
  flush();
  if (::close(fd_) != 0 && failure_ == 0) failure_ = errno;
  fd_ = -1;
  if (failure_ == 0 && !temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failure_ = errno;
  }
  if (failure_ == 0) {
    temporary_.clear();
    return true;
  }
  *error = path_ + ": " + std::strerror(failure_);
  abandon();
  return false;
}

void OutputFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  pending_.clear();
}

bool writeOutputFile(const std::string& path, const void* data, size_t size, std::string* error) {
  OutputFile file;
  if (!file.open(path, error)) return false;
  file.write(data, size);
  return file.finish(error);
}

bool writeDisplayPng(const std::string& path, const uint16_t* pixels, int scale,
                     std::string* error) {
  std::vector<uint8_t> png;
  std::string reason;
  if (!encodeDisplayPng(pixels, scale, &png, &reason)) {
    *error = path + ": cannot encode: " + reason;
    return false;
  }
  return writeOutputFile(path, png.data(), png.size(), error);
}
