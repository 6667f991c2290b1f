// The order of the queue of runs: each address and each ticket gets a fair
// share, and a run weighs what its frames cost to replay. A run's key is the
// later of now and the key of the last run its address or its ticket queued,
// plus its own cost; workers take the smallest key first. So a flood of long
// runs from a few addresses pushes only its own runs back, and an honest
// player's game goes ahead of them. An address or a ticket whose runs reach
// further ahead than a backlog is told to come back later. Addresses are held
// in memory only, at most a set number of them.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// What a run of that many frames adds to its sender's key, in microseconds.
int64_t queueCost(int32_t frames);

class QueueShares {
 public:
  // How far ahead of now one address's or one ticket's runs may reach.
  static constexpr int64_t kBacklog = 600LL * 1000000;

  explicit QueueShares(size_t addressCap = 100000) : addressCap_(addressCap) {}

  // The key for a run, or none (and *retryAfter, in seconds) when its address
  // or its ticket (whose last waiting key is ticketTail, 0 for none) already
  // has its backlog waiting. `now`: the database's time.
  std::optional<int64_t> place(const std::string& address, int64_t ticketTail, int32_t frames,
                               int64_t now, int* retryAfter);
  // The run was stored with that key.
  void placed(const std::string& address, int64_t key, int64_t now);

 private:
  size_t addressCap_;
  std::mutex mutex_;
  std::unordered_map<std::string, int64_t> tails_;  // only addresses with runs ahead of now
};
