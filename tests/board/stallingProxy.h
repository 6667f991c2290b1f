// A TCP proxy on 127.0.0.1 to a Unix socket (the test's PostgreSQL), to make
// a network partition: stalled, it holds every byte either way and takes no
// new connection, while every connection stays open.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class StallingProxy {
 public:
  explicit StallingProxy(const std::string& unixSocket);
  ~StallingProxy();
  StallingProxy(const StallingProxy&) = delete;
  StallingProxy& operator=(const StallingProxy&) = delete;

  int port() const { return port_; }
  void stall(bool stalled) { stalled_ = stalled; }

 private:
  void serve();

  std::string target_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stalled_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
