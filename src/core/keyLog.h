// The key and character messages the window procedure handled, kept for a
// host to collect after each frame (the desktop's --record writes them as an
// input script).
// Host bookkeeping, not game state: nothing in a frame reads it.
#pragma once

#include <cstdint>

struct HandledKey {
  int32_t frame;  // the first frame function that sees the key
  bool down;
  uint32_t code;
  bool typed = false;  // a typed character's code rather than a key's
};

// Called by the window procedure for every key-down and key-up message.
void logHandledKey(bool down, uint32_t code);

// Called by the window procedure for every Character message, in the same
// order as the keys, so a replay hands them over as they came.
void logHandledCharacter(uint32_t code);

// Moves up to `capacity` handled keys, oldest first, into `out` and returns how
// many; the rest stay for the next call.
int takeHandledKeys(HandledKey* out, int capacity);
