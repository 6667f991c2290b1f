/*
 * Reads a whole file into a string under a byte limit, and makes file text fit for messages. Each
 * failed check in readPlayerFile after the open goes through refuse, which closes the descriptor
 * if there is one and sets the reason. Type and size come from the open descriptor rather than the
 * path, so they describe the very file that is read.
 */
#include "platform/common/playerFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Uses the largest unit that divides evenly: 65536 gives "64 KiB", but 1536 gives "1536 bytes".
std::string sizeInWords(size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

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
    // open also gives ENOENT for a link whose target is gone. lstat looks at the link itself, so
    // Missing is returned only when that fails too.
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
    // A full buffer means the file has grown. With a limit of 100 and a first size of 40, the
    // buffer goes from 41 to 82 to 101 bytes; filling the last proves the file too large.
    if (count == text->size() && count <= limit) text->resize(std::min(limit + 1, 2 * count));
  }
  ::close(fd);
  if (count > limit) return refuse(-1, "larger than " + sizeInWords(limit), problem);
  text->resize(count);
  return PlayerFileRead::Read;
}

std::string shortenedForMessage(const std::string& text, size_t longest) {
  std::string shown = text.size() > longest ? text.substr(0, longest) : text;
  for (char& c : shown) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return text.size() > longest ? shown + "..." : shown;
}
