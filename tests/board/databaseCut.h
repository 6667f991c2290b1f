// A loopback TCP port in front of the test's PostgreSQL (its Unix socket),
// which a test can cut, as a network that drops a board's database, or stall,
// as one that goes silent, and put back. Connections through it are relayed
// byte for byte.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DatabaseCut {
 public:
  // In front of the server at $PGHOST (withPostgres.sh).
  DatabaseCut();
  ~DatabaseCut();
  DatabaseCut(const DatabaseCut&) = delete;
  DatabaseCut& operator=(const DatabaseCut&) = delete;

  // postgresql://... for the database of that name, through this port.
  std::string address(const std::string& database) const;
  // Drops every connection through it, and refuses new ones until restore().
  void cut();
  void restore();
  // Stalled, it holds every byte either way and takes no new connection,
  // while every connection stays open.
  void stall(bool stalled);

 private:
  void acceptLoop();
  void relay(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> cut_{false};
  std::atomic<bool> stalled_{false};
  std::mutex mutex_;
  std::vector<int> sockets_;  // both ends of every relayed connection
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};
