/*
 * Reads the wall and monotonic clocks and does the board's calendar sums in whole microseconds.
 */
#include "board/boardClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

constexpr int64_t kDay = 86400LL * 1000000;

std::atomic<int64_t> clockOffset{0};

}  // namespace

int64_t nowMicroseconds() {
  // Relaxed order is enough, since the offset guards no other data.
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
             .count() +
         clockOffset.load(std::memory_order_relaxed);
}

void setClockOffsetForTests(int64_t microseconds) { clockOffset = microseconds; }

int64_t monotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string isoTime(int64_t microseconds) {
  const std::time_t seconds = static_cast<std::time_t>(microseconds / 1000000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

int64_t weekStart(int64_t microseconds) {
  // Rounds down before 1970 too, where plain division would round towards zero: -1 falls on day
  // -1, not day 0.
  const int64_t day = microseconds >= 0 ? microseconds / kDay : (microseconds - kDay + 1) / kDay;
  // 1 January 1970 was a Thursday: three days after a Monday.
  const int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
  // Day 0 gives sinceMonday 3, so its week begins on day -3, 29 December 1969.
  return (day - sinceMonday) * kDay;
}
