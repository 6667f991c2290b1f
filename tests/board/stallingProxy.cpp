/*
 * Relays TCP connections from a loopback port to a Unix socket, all on the one thread that runs
 * serve() until the destructor sets stopping_. Each pass polls the listener and both ends of the
 * open pairs, moves up to one buffer from an end that is ready, and closes a pair once either side
 * is done. While stalled_ is set the poll list is empty, so connections stay open and nothing
 * moves.
 */
#include "board/stallingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

int connectUnix(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the array holds keeps the zeroed last byte as terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Copies what `from` has to `to`; false when either side is done.
bool forward(int from, int to) {
  char buffer[65536];
  const ssize_t n = recv(from, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  // send may take only part of the buffer, so the next one goes on from there.
  for (ssize_t sent = 0; sent < n;) {
    const ssize_t k = send(to, buffer + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
    if (k <= 0) return false;
    sent += k;
  }
  return true;
}

}  // namespace

StallingProxy::StallingProxy(const std::string& unixSocket) : target_(unixSocket) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

StallingProxy::~StallingProxy() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since serve() polls it.
  close(listener_);
}

void StallingProxy::serve() {
  struct Pair {
    int client;
    int server;
  };
  std::vector<Pair> pairs;
  while (!stopping_) {
    std::vector<pollfd> waits;
    if (!stalled_) {
      waits.push_back({listener_, POLLIN, 0});
      for (const Pair& p : pairs) {
        waits.push_back({p.client, POLLIN, 0});
        waits.push_back({p.server, POLLIN, 0});
      }
    }
    // Stalled: nothing is read, so the bytes wait in the sockets' buffers.
    if (poll(waits.data(), waits.size(), 50) <= 0 || stalled_) continue;
    // With an empty list poll returns 0, so here waits[0] is the listener.
    if ((waits[0].revents & POLLIN) != 0) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = client >= 0 ? connectUnix(target_) : -1;
      if (server >= 0) {
        pairs.push_back({client, server});
      } else if (client >= 0) {
        close(client);
      }
    }
    std::vector<Pair> open;
    for (size_t i = 0; i < pairs.size(); ++i) {
      const Pair& p = pairs[i];
      // Pair i has entries 2i+1 and 2i+2. A pair accepted in this pass has none yet: after one
      // older pair waits holds 3 entries, so the new pair's index 3 is out of range and it is just
      // kept. Any event counts, so a hang-up reaches forward() and ends the pair.
      const bool fromClient = i * 2 + 1 < waits.size() && waits[i * 2 + 1].revents != 0;
      const bool fromServer = i * 2 + 2 < waits.size() && waits[i * 2 + 2].revents != 0;
      if ((fromClient && !forward(p.client, p.server)) ||
          (fromServer && !forward(p.server, p.client))) {
        close(p.client);
        close(p.server);
        continue;
      }
      open.push_back(p);
    }
    pairs = open;
  }
  for (const Pair& p : pairs) {
    close(p.client);
    close(p.server);
  }
}
