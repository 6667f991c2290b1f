// Requests per address per minute, held only in memory: a bucket per address
// that refills steadily, so bursts up to a minute's worth pass. At most a set
// number of addresses are held: past it the buckets that have refilled go
// (they hold nothing a new one would not), then the fullest ones, so a flood
// of new addresses forgets the flood, never those that used their minute up.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  // perMinute 0: no limit.
  explicit RateLimiter(int perMinute, size_t addressCap = 100000)
      : perMinute_(perMinute), addressCap_(addressCap < 10 ? 10 : addressCap) {}

  // True when the address may go on now (one request taken from its bucket);
  // otherwise *retryAfter is the seconds until it may. `now`: monotonic.
  bool take(const std::string& address, int64_t nowMicroseconds, int* retryAfter);
  size_t addressesHeld();

 private:
  struct Bucket {
    double tokens;
    int64_t updated;
  };
  double refilled(const Bucket& bucket, int64_t now) const;
  void makeRoom(int64_t now);

  int perMinute_;
  size_t addressCap_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};
