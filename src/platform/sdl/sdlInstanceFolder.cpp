// Where the single-instance lock lives: a folder that only this user can
// enter, so that no other user can take the game's name or knock on its door.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdlInstanceFolder.h"

namespace {

// Creates the missing folders of path below its first `kept` bytes (a folder
// the environment named, which must exist already), each only for this user.
void makeFoldersBelow(char* path, size_t kept) {
  for (char* slash = std::strchr(path + kept + 1, '/'); slash != nullptr;
       slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    ::mkdir(path, 0700);
    *slash = '/';
  }
  ::mkdir(path, 0700);
}

// The folder itself (never a link to one) must be ours and closed to everyone else.
int openIfPrivate(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status;
  if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// base (an absolute folder named by the environment) followed by tail, made
// (base too when makeBase) and opened if it is private; -1 otherwise.
int tryFolder(const char* base, const char* tail, bool makeBase, char* path, size_t capacity) {
  if (base == nullptr || base[0] != '/') return -1;
  const int written = std::snprintf(path, capacity, "%s%s", base, tail);
  if (written <= 0 || static_cast<size_t>(written) >= capacity) return -1;
  makeFoldersBelow(path, makeBase ? 0 : std::strlen(base));
  return openIfPrivate(path);
}

}  // namespace

// $XDG_RUNTIME_DIR/zelbydog, made for this; else the user's own data folder,
// $XDG_DATA_HOME (default ~/.local/share), under zelbydog/instance.
int openInstanceFolder(char* path, size_t capacity) {
  // The runtime folder belongs to the session; the data folder is made on first use.
  const int runtime = tryFolder(std::getenv("XDG_RUNTIME_DIR"), "/zelbydog", false, path, capacity);
  if (runtime >= 0) return runtime;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    return tryFolder(dataHome, "/zelbydog/instance", true, path, capacity);
  }
  return tryFolder(std::getenv("HOME"), "/.local/share/zelbydog/instance", false, path, capacity);
}
