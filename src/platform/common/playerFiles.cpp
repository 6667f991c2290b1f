/*
 * Opens files named by the player without blocking, then decides from the open descriptor, not
 * from the path, whether the file will do. Reading is one call that returns the whole text or a
 * reason. Writing takes two steps: open() checks the path and may keep a descriptor, and start()
 * empties or creates the file and passes ownership to the caller's stream.
 */
#include "platform/common/playerFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::string sizeInWords(size_t bytes) {
  // Only whole units are shortened: 1048576 gives "1 MiB", 2048 gives "2 KiB", and 1536 stays
  // "1536 bytes".
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// The reason is already a string when close runs, so close cannot change the errno it was made
// from.
PlayerFileRead refuse(int fd, const std::string& why, std::string* problem) {
  if (fd >= 0) ::close(fd);
  *problem = why;
  return PlayerFileRead::Refused;
}

}  // namespace

PlayerFileRead readPlayerFile(const std::string& path, size_t limit, std::string* text,
                              std::string* problem) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // ENOENT also comes from a link whose target is gone; lstat looks at the link itself and tells
    // the two apart.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return PlayerFileRead::Missing;
    return refuse(-1, "a link to nothing", problem);
  }
  if (fd < 0 && errno == ELOOP) return refuse(-1, "a loop of links", problem);
  if (fd < 0) return refuse(-1, std::strerror(errno), problem);
  struct stat status {};
  if (::fstat(fd, &status) != 0) return refuse(fd, std::strerror(errno), problem);
  if (S_ISDIR(status.st_mode)) return refuse(fd, "a folder, not a file", problem);
  if (!S_ISREG(status.st_mode)) return refuse(fd, "not a regular file", problem);
  if (static_cast<unsigned long long>(status.st_size) > limit) {
    return refuse(fd, "larger than " + sizeInWords(limit), problem);
  }
  // The file may grow while it is read: one byte past the limit says so.
  text->assign(static_cast<size_t>(status.st_size) + 1, '\0');
  size_t count = 0;
  while (count < text->size()) {
    const ssize_t got = ::read(fd, &(*text)[count], text->size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(fd, std::strerror(errno), problem);
    if (got == 0) break;
    count += static_cast<size_t>(got);
    // A full buffer means the file grew. With a size of 10 and a limit of 100 the buffer goes from
    // 11 to 22 bytes and so on, up to 101, where the loop ends and the file is refused.
    if (count == text->size() && count <= limit) text->resize(std::min(limit + 1, 2 * count));
  }
  ::close(fd);
  if (count > limit) return refuse(-1, "larger than " + sizeInWords(limit), problem);
  text->resize(count);
  return PlayerFileRead::Read;
}

PlayerOutputFile::~PlayerOutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PlayerOutputFile::open(const std::string& path, std::string* problem) {
  path_ = path;
  // O_NONBLOCK: a FIFO nobody reads fails (ENXIO) instead of waiting for one.
  fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0 && errno == ENOENT) return true;  // made by start()
  if (fd_ < 0) {
    *problem = errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (::fstat(fd_, &status) == 0 && (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode))) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
  }
  *problem = "not a regular file";
  ::close(fd_);
  // Keeps the destructor from closing the descriptor a second time.
  fd_ = -1;
  return false;
}

std::FILE* PlayerOutputFile::start(std::string* problem) {
  int fd = fd_;
  // Given up first, so the destructor never closes what the stream now owns.
  fd_ = -1;
  if (fd < 0) {
    // O_EXCL makes this fail if something has appeared at the path since open() found nothing
    // there.
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } else if (::ftruncate(fd, 0) != 0 && errno != EINVAL) {  // a device cannot be emptied
    ::close(fd);
    fd = -1;
  }
  std::FILE* stream = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (stream == nullptr) {
    *problem = std::strerror(errno);
    if (fd >= 0) ::close(fd);
  }
  return stream;
}

std::string shortenedForMessage(const std::string& text, size_t longest) {
  std::string shown = text.size() > longest ? text.substr(0, longest) : text;
  for (char& c : shown) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return text.size() > longest ? shown + "..." : shown;
}
