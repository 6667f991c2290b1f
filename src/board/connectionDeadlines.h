// Absolute deadlines for the board's connections: a request's head must
// arrive within a time of the connection opening (or of its last answer), and
// its body within a time of its head, however slowly the bytes trickle in.
// The HTTP library's own timeout restarts at every byte, so a thread here
// shuts down, once a quarter second, each socket past its deadline; the
// library then closes it as a peer that hung up.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionDeadlines() = default;
  ~ConnectionDeadlines() { stop(); }
  ConnectionDeadlines(const ConnectionDeadlines&) = delete;
  ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

  void start();
  void stop();

  // A socket to watch, until forget(). `within` 0: no deadline for now.
  void watch(int socket, std::chrono::seconds within);
  void forget(int socket);
  // The connections cut for being past their deadline, so far.
  uint64_t cut() const;

 private:
  void reap();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unordered_map<int, Clock::time_point> deadlines_;
  uint64_t cut_ = 0;
  std::thread reaper_;
};
