// Requests per address per minute, held only in memory: a bucket per address
// that refills steadily, so bursts up to a minute's worth pass.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  // perMinute 0: no limit.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  // True when the address may go on now (one request taken from its bucket);
  // otherwise *retryAfter is the seconds until it may.
  bool take(const std::string& address, int64_t nowMicroseconds, int* retryAfter);

 private:
  struct Bucket {
    double tokens;
    int64_t updated;
  };
  // More addresses than this at once: the full buckets (idle a minute) go.
  static constexpr size_t kAddressCap = 100000;
  void forgetIdle(int64_t now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};
