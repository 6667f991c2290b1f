// The tick count and the wait of the frame loop.
#include <time.h>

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

// Sleeps a millisecond short of the wish and lets the loop poll the rest, so a
// frame never starts late; a wish of one millisecond or less only yields.
void platformSleep(uint32_t ms) { SDL_Delay(ms > 1 ? ms - 1 : 0); }
