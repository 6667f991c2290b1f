#include "core/keyLog.h"

#include "state/gameState.h"

namespace {

constexpr int kLogCapacity = 512;
HandledKey keyLog[kLogCapacity];
int logged = 0;
int32_t dropped = 0;

}  // namespace

void logHandledKey(bool down, uint32_t code) {
  if (logged == kLogCapacity) {
    ++dropped;
    return;
  }
  keyLog[logged++] = HandledKey{game.framesRun, down, code};
}

int takeHandledKeys(HandledKey* out, int capacity) {
  const int count = logged < capacity ? logged : capacity;
  for (int i = 0; i < count; ++i) out[i] = keyLog[i];
  for (int i = count; i < logged; ++i) keyLog[i - count] = keyLog[i];
  logged -= count;
  return count;
}

int32_t droppedHandledKeys() { return dropped; }
