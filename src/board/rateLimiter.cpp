/*
 * Decides under one mutex whether an address may make a request, refilling its bucket from the
 * time passed since its last call rather than by a timer.
 */
#include "board/rateLimiter.h"

#include <cmath>

bool RateLimiter::take(const std::string& address, int64_t now, int* retryAfter) {
  if (perMinute_ <= 0) return true;
  const double perMicrosecond = perMinute_ / 60e6;
  std::lock_guard<std::mutex> hold(mutex_);
  if (buckets_.size() >= kAddressCap && buckets_.find(address) == buckets_.end()) forgetIdle(now);
  // A new address starts with a full bucket.
  auto [entry, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
  Bucket& bucket = entry->second;
  if (!added) {
    const double refilled =
        bucket.tokens + static_cast<double>(now - bucket.updated) * perMicrosecond;
    bucket.tokens = refilled > perMinute_ ? perMinute_ : refilled;
    bucket.updated = now;
  }
  // At 30 a minute, 0.25 tokens lack 0.75, which takes 1.5 seconds and is reported as 2.
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return true;
  }
  *retryAfter = static_cast<int>(std::ceil((1 - bucket.tokens) / perMicrosecond / 1e6));
  if (*retryAfter < 1) *retryAfter = 1;
  return false;
}

void RateLimiter::forgetIdle(int64_t now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    // After a minute a bucket would be full again, so forgetting it changes nothing.
    if (now - it->second.updated >= 60000000) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
  // Still full under a flood of addresses: start again rather than grow.
  if (buckets_.size() >= kAddressCap) buckets_.clear();
}
