/*
 * Gives each run a key on the scale of the caller's clock that grows with what its sender has
 * waiting. place() only works the key out; the tail moves when the caller reports the stored run
 * to placed(), so a run that was not stored costs its address nothing.
 */
#include "board/queueShares.h"

#include <algorithm>
#include <vector>

#include "board/submission.h"

int64_t queueCost(int32_t frames) {
  // A second for starting a replay, and a hundredth of the real time each
  // frame takes to play.
  return 1000000 + static_cast<int64_t>(frames) * kFrameMilliseconds * 10;
}

std::optional<int64_t> QueueShares::place(const std::string& address, int64_t ticketTail,
                                          int32_t frames, int64_t now, int* retryAfter) {
  int64_t addressTail = 0;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = tails_.find(address);
    if (found != tails_.end()) addressTail = found->second;
  }
  const int64_t start = std::max({now, ticketTail, addressTail});
  // A start exactly 600 s ahead still passes. At 602.5 s the excess is 2.5 s, and its whole
  // seconds plus one ask for 3.
  if (start - now > kBacklog) {
    *retryAfter = static_cast<int>((start - now - kBacklog) / 1000000) + 1;
    return std::nullopt;
  }
  return start + queueCost(frames);
}

void QueueShares::placed(const std::string& address, int64_t key, int64_t now) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (tails_.size() >= addressCap_ && tails_.find(address) == tails_.end()) {
    // Those whose runs are all due hold nothing; then the nearest go.
    for (auto it = tails_.begin(); it != tails_.end();)
      it = it->second <= now ? tails_.erase(it) : std::next(it);
    if (tails_.size() >= addressCap_) {
      std::vector<std::pair<int64_t, std::string>> byTail;
      for (const auto& [a, tail] : tails_) byTail.emplace_back(tail, a);
      // With 100000 held at a cap of 100000, 10001 go, so this pass is not repeated for each new
      // address.
      const size_t drop = tails_.size() - addressCap_ + addressCap_ / 10 + 1;
      std::nth_element(byTail.begin(), byTail.begin() + static_cast<std::ptrdiff_t>(drop),
                       byTail.end());
      for (size_t i = 0; i < drop && i < byTail.size(); ++i) tails_.erase(byTail[i].second);
    }
  }
  int64_t& tail = tails_[address];
  // Runs placed at the same time may be reported out of order; the tail must not move back.
  tail = std::max(tail, key);
}
