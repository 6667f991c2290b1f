// The tick count and the wait of the frame loop.
#include <time.h>

#include <cerrno>
#include <cstdint>

#include "platform/common/backgroundWrite.h"
#include "platform/sdl/sdlBackend.h"

// Milliseconds of the monotonic clock, which counts from the machine's start
// as the phone's tick count did, so that the start-up seed differs run to run.
uint32_t platformTicks() {
  timespec now{};
  // Deviation [tick-monotonic]: the monotonic clock in milliseconds, wrapping at 2^32.
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

// Sleeps until the tick count has moved on by `ms`: to the start of that
// millisecond on the same clock, so the frame falls due as the sleep ends and
// the loop wakes once a frame. A save the last frame handed over starts here.
void platformSleep(uint32_t ms) {
  startHandedOverWrite();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  constexpr int64_t kNanosPerMs = 1000000;
  constexpr int64_t kNanosPerSecond = 1000000000;
  const int64_t tickStart = (static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec) /
                            kNanosPerMs * kNanosPerMs;
  const int64_t until = tickStart + static_cast<int64_t>(ms) * kNanosPerMs;
  const timespec wake{static_cast<time_t>(until / kNanosPerSecond),
                      static_cast<long>(until % kNanosPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
  }
}
