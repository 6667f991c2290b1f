/*
 * Relays TCP connections from a loopback port to PostgreSQL's Unix socket. One thread accepts
 * clients and hands each to relay(), which opens a server connection for it and starts two pump
 * threads, one per direction. The threads look at the atomic flags between short waits, so a test
 * can change them while connections are open. Descriptors stay in sockets_ until the destructor
 * closes them, and mutex_ guards that list between relay() and cut().
 */
#include "board/databaseCut.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

int connectToServer() {
  const char* host = std::getenv("PGHOST");
  const char* port = std::getenv("PGPORT");
  const std::string path = std::string(host != nullptr ? host : "/tmp") + "/.s.PGSQL." +
                           (port != nullptr ? port : "5432");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The copy below includes the terminating zero, so a path as long as sun_path is already one
  // byte too long.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Copies one way until either end closes; while stalled, reads nothing, so
// the bytes wait in the socket.
void pump(int from, int to, const std::atomic<bool>* stalled) {
  char buffer[16384];
  for (;;) {
    pollfd ready{from, POLLIN, 0};
    // The 50 ms limit lets an idle direction notice a stall. A hang-up also wakes poll, and recv
    // then returns 0.
    const bool waiting = stalled->load() || poll(&ready, 1, 50) == 0;
    // Looked at again after the wait: bytes that came as it stalled stay put.
    if (waiting || stalled->load()) {
      if (stalled->load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const ssize_t n = recv(from, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    if (send(to, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
  }
  // Shutting both ends makes the other direction's recv return 0 too. Neither is closed here, as
  // the other pump and cut() still use these descriptors.
  shutdown(to, SHUT_RDWR);
  shutdown(from, SHUT_RDWR);
}

}  // namespace

DatabaseCut::DatabaseCut() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 in the zeroed address lets the kernel pick a free one, which getsockname reads back. On
  // failure port_ stays 0 and no thread starts.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

DatabaseCut::~DatabaseCut() {
  stopping_ = true;
  cut();
  // The acceptor goes first, because relay() on that thread adds to threads_.
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : threads_) t.join();
  std::lock_guard<std::mutex> hold(mutex_);
  for (int fd : sockets_) close(fd);
  if (listener_ >= 0) close(listener_);
}

std::string DatabaseCut::address(const std::string& database) const {
  const char* user = std::getenv("PGUSER");
  return "postgresql://" + std::string(user != nullptr ? user : "postgres") +
         "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

void DatabaseCut::cut() {
  cut_ = true;
  stalled_ = false;  // what was held is dropped with the connections
  std::lock_guard<std::mutex> hold(mutex_);
  for (int fd : sockets_) shutdown(fd, SHUT_RDWR);
}

void DatabaseCut::restore() { cut_ = false; }

void DatabaseCut::stall(bool stalled) { stalled_ = stalled; }

void DatabaseCut::acceptLoop() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    // Stalled, a new connection waits in the backlog as the old ones wait.
    if (stalled_ || poll(&ready, 1, 100) <= 0) {
      if (stalled_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // While cut, a client's connect still succeeds, but its connection is closed at once.
    if (cut_) {
      close(client);
      continue;
    }
    relay(client);
  }
}

void DatabaseCut::relay(int client) {
  const int server = connectToServer();
  if (server < 0) {
    close(client);
    return;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  sockets_.push_back(client);
  sockets_.push_back(server);
  threads_.emplace_back([this, client, server] { pump(client, server, &stalled_); });
  threads_.emplace_back([this, client, server] { pump(server, client, &stalled_); });
}
