#include "board/connectionDeadlines.h"

#include <sys/socket.h>

void ConnectionDeadlines::start() {
  stopping_ = false;
  reaper_ = std::thread([this] { reap(); });
}

void ConnectionDeadlines::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (reaper_.joinable()) reaper_.join();
}

void ConnectionDeadlines::watch(int socket, std::chrono::seconds within) {
  if (socket < 0) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (within.count() <= 0) {
    deadlines_.erase(socket);
  } else {
    deadlines_[socket] = Clock::now() + within;
  }
}

void ConnectionDeadlines::forget(int socket) {
  std::lock_guard<std::mutex> hold(mutex_);
  deadlines_.erase(socket);
}

uint64_t ConnectionDeadlines::cut() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return cut_;
}

// The library closes a socket only after forget() returns, and forget() waits
// for this lock: a socket shut down here is still the connection watched,
// never a new one given the same number.
void ConnectionDeadlines::reap() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stopping_) {
    wake_.wait_for(hold, std::chrono::milliseconds(250));
    const Clock::time_point now = Clock::now();
    for (auto it = deadlines_.begin(); it != deadlines_.end();) {
      if (it->second <= now) {
        shutdown(it->first, SHUT_RDWR);
        ++cut_;
        it = deadlines_.erase(it);
      } else {
        ++it;
      }
    }
  }
}
