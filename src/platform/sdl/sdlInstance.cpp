// Deviation [instance-private]. The single running copy: a lock file in a folder private to this user holds
// the name (the lock goes with the process, however that ends), and a socket
// beside it takes requests to come to the front, from this user only.
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/common/posixFiles.h"
#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/sdlInstanceFolder.h"

namespace {

constexpr int kBacklog = 8;
// Requests answered per pump, so a flood of them cannot stall a frame.
constexpr int kMostRequestsPerPump = 4;

int lockFile = -1;
int listener = -1;

void warn(const char* what, const char* why) {
  std::fprintf(stderr, "zelbydog: %s (%s)\n", what, why);
}

uint32_t fnv1a(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != '\0'; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

// Deviation [lock-per-folder]: one copy per installation. Each folder guards its
// own high-score file, so copies in different folders do not meet.
void instanceFileName(const char* name, const char* suffix, char* out, size_t capacity) {
  char folder[kPathCapacity];
  if (!posixExecutableFolder(folder, sizeof folder)) folder[0] = '\0';
  std::snprintf(out, capacity, "%s-%08x%s", name, fnv1a(folder), suffix);
}

// The socket beside the lock. A folder path too long for a socket address is
// reached through the open folder's descriptor instead.
bool socketAddress(int folderFd, const char* folder, const char* name, sockaddr_un* address) {
  char file[64];
  instanceFileName(name, ".sock", file, sizeof file);
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  const size_t room = sizeof address->sun_path;
  int written = std::snprintf(address->sun_path, room, "%s/%s", folder, file);
  if (written > 0 && static_cast<size_t>(written) < room) return true;
  written = std::snprintf(address->sun_path, room, "/proc/self/fd/%d/%s", folderFd, file);
  return written > 0 && static_cast<size_t>(written) < room;
}

// The door other copies knock on. Without it this copy still holds the lock;
// it just cannot be brought forward.
void openDoor(int folderFd, const char* folder, const char* name) {
  sockaddr_un address;
  if (!socketAddress(folderFd, folder, name, &address)) {
    warn("other copies cannot bring this one forward", "no address for its socket");
    return;
  }
  ::unlink(address.sun_path);  // a dead copy's; only the lock holder gets here
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(fd, kBacklog) == 0) {
    listener = fd;
    return;
  }
  warn("other copies cannot bring this one forward", std::strerror(errno));
  if (fd >= 0) ::close(fd);
}

// Only a copy of this user's may raise the window.
bool fromThisUser(int connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         peer.uid == ::getuid();
}

}  // namespace

InstanceLock platformAcquireInstance(const char* name) {
  if (lockFile >= 0) return InstanceLock::Acquired;
  char folder[kPathCapacity];
  const int folderFd = openInstanceFolder(folder, sizeof folder);
  if (folderFd < 0) {
    warn("starting without the single-instance lock", "no private folder for it");
    return InstanceLock::Failed;
  }
  char file[64];
  instanceFileName(name, ".lock", file, sizeof file);
  const int fd = ::openat(folderFd, file, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    ::close(folderFd);
    warn("starting without the single-instance lock", std::strerror(errno));
    return InstanceLock::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    ::close(folderFd);
    if (why == EWOULDBLOCK) return InstanceLock::HeldElsewhere;
    warn("starting without the single-instance lock", std::strerror(why));
    return InstanceLock::Failed;
  }
  lockFile = fd;
  openDoor(folderFd, folder, name);
  ::close(folderFd);
  return InstanceLock::Acquired;
}

// Never waits: a copy that holds the name but is busy has the request queued.
bool platformRaiseOtherInstance(const char* name) {
  char folder[kPathCapacity];
  const int folderFd = openInstanceFolder(folder, sizeof folder);
  if (folderFd < 0) return false;
  sockaddr_un address;
  const int fd = socketAddress(folderFd, folder, name, &address)
                     ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)
                     : -1;
  const char request = 'R';
  const bool answered =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
  if (fd >= 0) ::close(fd);
  ::close(folderFd);
  return answered;
}

void answerInstanceRequests() {
  if (listener < 0) return;
  for (int i = 0; i < kMostRequestsPerPump; ++i) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    const bool honoured = fromThisUser(fd);
    // The connection is the request; its byte, if it came yet, says nothing more.
    char request;
    (void)!::read(fd, &request, 1);
    ::close(fd);
    if (!honoured) continue;
    std::fprintf(stderr, "zelbydog: another copy asked to come to the front\n");
    raiseWindow();
  }
}
