/*
 * Works out an address's tokens from the time passed whenever they are needed, so no timer runs.
 * take() holds the mutex from the lookup to the spending of a token and calls makeRoom() under it,
 * so makeRoom() must not lock it again.
 */
#include "board/rateLimiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

double RateLimiter::refilled(const Bucket& bucket, int64_t now) const {
  const double perMicrosecond = perMinute_ / 60e6;
  // A `now` earlier than the last update adds nothing, rather than taking tokens away.
  const double tokens =
      bucket.tokens +
      static_cast<double>(std::max<int64_t>(now - bucket.updated, 0)) * perMicrosecond;
  return std::min(tokens, static_cast<double>(perMinute_));
}

bool RateLimiter::take(const std::string& address, int64_t now, int* retryAfter) {
  if (perMinute_ <= 0) return true;
  std::lock_guard<std::mutex> hold(mutex_);
  if (buckets_.size() >= addressCap_ && buckets_.find(address) == buckets_.end()) makeRoom(now);
  // A new address starts with a full bucket; one already held keeps its own.
  auto [entry, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
  Bucket& bucket = entry->second;
  bucket.tokens = refilled(bucket, now);
  bucket.updated = now;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return true;
  }
  // At 6 a minute a token takes 10 s, so a bucket holding 0.5 asks for 5 s. A refused request
  // spends nothing.
  const double perMicrosecond = perMinute_ / 60e6;
  *retryAfter = static_cast<int>(std::ceil((1 - bucket.tokens) / perMicrosecond / 1e6));
  if (*retryAfter < 1) *retryAfter = 1;
  return false;
}

size_t RateLimiter::addressesHeld() {
  std::lock_guard<std::mutex> hold(mutex_);
  return buckets_.size();
}

// Frees a tenth of the room at least, so that this runs once per many new
// addresses: first the refilled buckets, then those closest to full.
void RateLimiter::makeRoom(int64_t now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    if (refilled(it->second, now) >= perMinute_) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
  const size_t keep = addressCap_ - addressCap_ / 10;
  if (buckets_.size() <= keep) return;
  std::vector<std::pair<double, std::string>> byTokens;
  byTokens.reserve(buckets_.size());
  for (const auto& [address, bucket] : buckets_)
    byTokens.emplace_back(refilled(bucket, now), address);
  // Between 1 and the number held, since `keep` is at least 9 and smaller sizes have returned.
  const size_t drop = buckets_.size() - keep;
  std::nth_element(byTokens.begin(), byTokens.begin() + static_cast<std::ptrdiff_t>(drop),
                   byTokens.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < drop; ++i) buckets_.erase(byTokens[i].second);
}
