// Where the single-instance lock lives: a folder that only this user can
// enter, so that no other user can take the game's name or knock on its door.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/folderCreation.h"
#include "platform/sdl/paths/userFolders.h"
#include "platform/sdl/sdlInstanceFolder.h"

namespace {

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

// `folder` made with its missing parents, each only for this user, and opened
// if it is private; -1 otherwise, after saying why it could not be made.
int openFolder(const std::string& folder, char* path, size_t capacity) {
  if (folder.empty() || folder.size() + 1 > capacity) return -1;
  std::memcpy(path, folder.c_str(), folder.size() + 1);
  if (!makeFolderWithParents(path, 0700)) {
    std::fprintf(stderr, "zelbydog: cannot make the folder %s: %s\n", path, std::strerror(errno));
    return -1;
  }
  return openIfPrivate(path);
}

bool isFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

// $XDG_RUNTIME_DIR/zelbydog, made for this; else the player's own data folder
// (as desktopPaths.h finds it) under zelbydog/instance.
int openInstanceFolder(char* path, size_t capacity) {
  // The runtime folder belongs to the session: used only when it exists.
  const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
  if (!runtime.empty() && runtime.front() == '/' && isFolder(runtime)) {
    const int fd = openFolder(runtime + "/zelbydog", path, capacity);
    if (fd >= 0) return fd;
  }
  std::string reason;
  const std::string dataHome = xdgBaseFolder(environmentValue("XDG_DATA_HOME"), userHomeFolder(),
                                             ".local/share", "XDG_DATA_HOME", &reason);
  if (dataHome.empty()) return -1;
  return openFolder(dataHome + "zelbydog/instance", path, capacity);
}
