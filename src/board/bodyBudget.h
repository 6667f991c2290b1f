// The bytes of request bodies the board holds in memory at once: one budget
// for all, and at most a quarter of it for any one address, so that slow or
// large bodies from a few addresses cannot take the memory honest players
// need. A request takes its share before a byte of its body is kept, and
// gives it back when it is answered.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

class BodyBudget {
 public:
  explicit BodyBudget(size_t bytes) : budget_(bytes) {}
  // False (nothing taken) when the budget, or the address's share, would be passed.
  bool take(const std::string& address, size_t bytes);
  void giveBack(const std::string& address, size_t bytes);
  size_t held() const;

 private:
  size_t budget_;
  size_t held_ = 0;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, size_t> byAddress_;  // only addresses holding bytes
};
