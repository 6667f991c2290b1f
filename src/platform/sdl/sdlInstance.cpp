// Deviation [instance-private]. The single running copy: a lock file in a folder private to this
// user holds the name (the lock goes with the process, however that ends), and a socket beside it
// takes requests to come to the front, from this user only. A second lock beside the high-score
// file keeps copies that found the private folder elsewhere (another runtime folder) from writing
// one table. A clean exit removes the locks and the socket.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/posixFiles.h"
#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/sdlInstanceFolder.h"

namespace {

constexpr int kBacklog = 8;
constexpr int kRequestPatienceMs = 500;

// Tries to take a lock file this many times when it is removed under us.
constexpr int kLockAttempts = 4;
constexpr const char* kScoreLockName = "highscore.dat.lock";

int lockFile = -1;
int scoreLockFile = -1;
int listener = -1;
// The door is kept by a thread of its own that waits in accept(), so the frame
// loop asks nothing of the kernel for it: a request sets raiseAsked and wakes
// the loop with an event.
// An SDL thread, so SDL's own thread data goes with it.
SDL_Thread* doorKeeper = nullptr;
std::atomic<bool> raiseAsked{false};
Uint32 raiseEvent = static_cast<Uint32>(-1);
int instanceFolder = -1;  // kept open, to remove what was made in it at exit
int scoreFolder = -1;
char lockName[64];
char socketName[64];

void warn(const char* what, const char* why) {
  std::fprintf(stderr, "zelbydog: %s (%s)\n", what, why);
}

uint32_t fnv1a(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != '\0'; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

// Deviation [lock-per-folder]: one copy per high-score file. Copies that keep
// their scores apart do not meet; copies that share them (two portable copies
// falling back to the player's folder) do. Without a save folder, one copy
// per installation.
void instanceFileName(const char* name, const char* suffix, char* out, size_t capacity) {
  char folder[kPathCapacity];
  char real[PATH_MAX];
  if (platformSaveFolder(folder, sizeof folder)) {
    // A resolved path too long to hold keeps the folder as named.
    const size_t length = ::realpath(folder, real) != nullptr ? std::strlen(real) : sizeof folder;
    if (length + 1 < sizeof folder) {
      std::memcpy(folder, real, length);
      std::memcpy(folder + length, "/", 2);
    }
  } else if (!posixExecutableFolder(folder, sizeof folder)) {
    folder[0] = '\0';
  }
  std::snprintf(out, capacity, "%s-%08x%s", name, fnv1a(folder), suffix);
}

enum class LockTaken { Yes, HeldElsewhere, Failed };

// An exclusive lock on `file` in `folderFd`, made 0600 if missing. A file
// that is not this user's own is never used (another user could hold it),
// and one removed between the open and the lock (a copy leaving) is opened
// again, so that two copies never hold locks on two files of one name.
LockTaken takeLockFile(int folderFd, const char* file, int* out) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = ::openat(folderFd, file, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return LockTaken::Failed;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
      ::close(fd);
      errno = EPERM;
      return LockTaken::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int why = errno;
      ::close(fd);
      errno = why;
      return why == EWOULDBLOCK ? LockTaken::HeldElsewhere : LockTaken::Failed;
    }
    struct stat named {};
    if (::fstatat(folderFd, file, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      *out = fd;
      return LockTaken::Yes;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return LockTaken::Failed;
}

// Something of any kind at the lock's name that could not be taken as the
// lock (a folder, a link, another user's file): another copy may be writing
// the table behind it, so this copy plays on and saves nothing.
void withholdSavesOver(int folderFd, const char* folder) {
  struct stat inTheWay {};
  if (::fstatat(folderFd, kScoreLockName, &inTheWay, AT_SYMLINK_NOFOLLOW) != 0) return;
  std::fprintf(stderr,
               "zelbydog: %s%s is not a lock this copy can take; the scores will not be saved\n",
               folder, kScoreLockName);
  posixWithholdSaves("the table's lock is not this copy's");
}

// The lock beside the scores. A folder that cannot take one (read-only)
// leaves the private lock alone on guard.
LockTaken takeScoreLock() {
  char folder[kPathCapacity];
  if (!platformSaveFolder(folder, sizeof folder)) return LockTaken::Yes;
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LockTaken::Yes;
  const LockTaken taken = takeLockFile(fd, kScoreLockName, &scoreLockFile);
  if (taken == LockTaken::Failed) withholdSavesOver(fd, folder);
  if (taken == LockTaken::Yes) {
    scoreFolder = fd;
  } else {
    ::close(fd);
  }
  return taken == LockTaken::HeldElsewhere ? taken : LockTaken::Yes;
}

// The socket beside the lock. A folder path too long for a socket address is
// reached through the open folder's descriptor instead.
bool socketAddress(int folderFd, const char* folder, const char* name, sockaddr_un* address) {
  char* file = socketName;
  instanceFileName(name, ".sock", socketName, sizeof socketName);
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  const size_t room = sizeof address->sun_path;
  int written = std::snprintf(address->sun_path, room, "%s/%s", folder, file);
  if (written > 0 && static_cast<size_t>(written) < room) return true;
  written = std::snprintf(address->sun_path, room, "/proc/self/fd/%d/%s", folderFd, file);
  return written > 0 && static_cast<size_t>(written) < room;
}

int keepDoor(void* door);

// The door other copies knock on. Without it this copy still holds the lock;
// it just cannot be brought forward.
void openDoor(int folderFd, const char* folder, const char* name) {
  sockaddr_un address;
  if (!socketAddress(folderFd, folder, name, &address)) {
    warn("other copies cannot bring this one forward", "no address for its socket");
    return;
  }
  ::unlink(address.sun_path);  // a dead copy's; only the lock holder gets here
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(fd, kBacklog) == 0) {
    listener = fd;
    raiseEvent = SDL_RegisterEvents(1);
    doorKeeper = SDL_CreateThread(keepDoor, "zelbydog door", &listener);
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

// The door keeper's loop, until the listener is shut down at exit.
int keepDoor(void* door) {
  const int listening = *static_cast<const int*>(door);
  for (;;) {
    const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
    if (fd < 0) return 0;
    const bool honoured = fromThisUser(fd);
    // The connection is the request; its byte says nothing more, but is waited
    // for (a little), so the other copy's send never meets a closed door.
    pollfd byte{fd, POLLIN, 0};
    char request;
    if (::poll(&byte, 1, kRequestPatienceMs) > 0) (void)!::read(fd, &request, 1);
    ::close(fd);
    if (!honoured || raiseAsked.exchange(true)) continue;
    SDL_Event wake{};
    wake.type = raiseEvent;
    SDL_PushEvent(&wake);  // none before the window's events exist: the next pump sees the flag
  }
}

}  // namespace

InstanceLock platformAcquireInstance(const char* name) {
  if (lockFile >= 0) return InstanceLock::Acquired;
  char folder[kPathCapacity];
  const int folderFd = openInstanceFolder(folder, sizeof folder);
  if (folderFd < 0) {
    warn("starting without the single-instance lock", "no private folder for it");
    return takeScoreLock() == LockTaken::HeldElsewhere ? InstanceLock::HeldElsewhere
                                                       : InstanceLock::Failed;
  }
  instanceFileName(name, ".lock", lockName, sizeof lockName);
  const LockTaken taken = takeLockFile(folderFd, lockName, &lockFile);
  if (taken != LockTaken::Yes) {
    const int why = errno;
    ::close(folderFd);
    if (taken == LockTaken::HeldElsewhere) return InstanceLock::HeldElsewhere;
    warn("starting without the single-instance lock", std::strerror(why));
    return takeScoreLock() == LockTaken::HeldElsewhere ? InstanceLock::HeldElsewhere
                                                       : InstanceLock::Failed;
  }
  if (takeScoreLock() == LockTaken::HeldElsewhere) {
    // Another copy writes this table, from another private folder: it has the say.
    ::close(lockFile);
    lockFile = -1;
    ::close(folderFd);
    return InstanceLock::HeldElsewhere;
  }
  instanceFolder = folderFd;
  openDoor(folderFd, folder, name);
  return InstanceLock::Acquired;
}

void desktopReleaseInstance() {
  // Removed while still held, so a copy starting now finds either the
  // locked file or none (takeLockFile sees the difference).
  if (listener >= 0) {
    ::unlinkat(instanceFolder, socketName, 0);
    ::shutdown(listener, SHUT_RDWR);  // ends the keeper's accept()
    if (doorKeeper != nullptr) SDL_WaitThread(doorKeeper, nullptr);
    doorKeeper = nullptr;
    ::close(listener);
    listener = -1;
  }
  if (lockFile >= 0) {
    ::unlinkat(instanceFolder, lockName, 0);
    ::close(lockFile);
    lockFile = -1;
  }
  if (scoreLockFile >= 0) {
    ::unlinkat(scoreFolder, kScoreLockName, 0);
    ::close(scoreLockFile);
    scoreLockFile = -1;
  }
  for (int* fd : {&instanceFolder, &scoreFolder}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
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
  if (!raiseAsked.exchange(false)) return;
  std::fprintf(stderr, "zelbydog: another copy asked to come to the front\n");
  raiseWindow();
}
