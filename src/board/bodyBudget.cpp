/*
 * Counts request body bytes in total and per address under one mutex, with take() refusing
 * whatever would pass a limit and giveBack() undoing it.
 */
#include "board/bodyBudget.h"

bool BodyBudget::take(const std::string& address, size_t bytes) {
  if (bytes == 0) return true;
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = byAddress_.find(address);
  const size_t mine = found == byAddress_.end() ? 0 : found->second;
  // The total never passes the budget, so the subtraction cannot wrap. With a budget of 100, an
  // address holding 20 may take 5 more, not 6.
  if (bytes > budget_ - held_ || mine + bytes > budget_ / 4) return false;
  held_ += bytes;
  byAddress_[address] = mine + bytes;
  return true;
}

void BodyBudget::giveBack(const std::string& address, size_t bytes) {
  if (bytes == 0) return;
  std::lock_guard<std::mutex> hold(mutex_);
  held_ -= bytes < held_ ? bytes : held_;
  const auto found = byAddress_.find(address);
  if (found == byAddress_.end()) return;
  if (found->second <= bytes) {
    byAddress_.erase(found);
  } else {
    found->second -= bytes;
  }
}

size_t BodyBudget::held() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return held_;
}
