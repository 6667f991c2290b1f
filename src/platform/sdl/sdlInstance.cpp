// The single running copy: a listening socket in the abstract namespace holds
// the name (it goes with the process, however that ends), and a connection to
// it is a request to come to the front.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "platform/common/posixFiles.h"
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr int kBacklog = 8;
// Requests answered per pump, so a flood of them cannot stall a frame.
constexpr int kMostRequestsPerPump = 4;

int listener = -1;

uint32_t fnv1a(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != '\0'; ++text) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}

// One copy per user and per installation: each folder guards its own
// high-score file, so copies in different folders do not meet.
bool instanceAddress(const char* name, sockaddr_un* address, socklen_t* length) {
  char folder[kPathCapacity];
  if (!posixExecutableFolder(folder, sizeof folder)) folder[0] = '\0';
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  const size_t room = sizeof address->sun_path - 1;  // sun_path[0] stays 0: abstract
  const int written = std::snprintf(address->sun_path + 1, room, "zelbydog-%s-%u-%08x", name,
                                    static_cast<unsigned>(getuid()), fnv1a(folder));
  if (written < 0 || static_cast<size_t>(written) >= room) return false;
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + written);
  return true;
}

}  // namespace

InstanceLock platformAcquireInstance(const char* name) {
  if (listener >= 0) return InstanceLock::Acquired;
  sockaddr_un address;
  socklen_t length;
  if (!instanceAddress(name, &address, &length)) return InstanceLock::Failed;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return InstanceLock::Failed;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const bool held = errno == EADDRINUSE;
    close(fd);
    return held ? InstanceLock::HeldElsewhere : InstanceLock::Failed;
  }
  if (listen(fd, kBacklog) != 0) {
    close(fd);
    return InstanceLock::Failed;
  }
  listener = fd;
  return InstanceLock::Acquired;
}

// Never waits: a copy that holds the name but is busy has the request queued.
bool platformRaiseOtherInstance(const char* name) {
  sockaddr_un address;
  socklen_t length;
  if (!instanceAddress(name, &address, &length)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const char request = 'R';
  const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                        send(fd, &request, 1, MSG_NOSIGNAL) == 1;
  close(fd);
  return answered;
}

void answerInstanceRequests() {
  if (listener < 0) return;
  for (int i = 0; i < kMostRequestsPerPump; ++i) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // The connection is the request; its byte, if it came yet, says nothing more.
    char request;
    (void)!read(fd, &request, 1);
    close(fd);
    std::fprintf(stderr, "zelbydog: another copy asked to come to the front\n");
    raiseWindow();
  }
}
