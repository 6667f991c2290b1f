#include "core/keyLog.h"

#include "state/gameState.h"

namespace {

// Far more than one drain can hand over (the queues hold at most a few
// thousand messages); a host that never collects loses only the newest.
constexpr int kLogCapacity = 8192;
HandledKey keyLog[kLogCapacity];
int logged = 0;

}  // namespace

void logHandledKey(bool down, uint32_t code) {
  if (logged == kLogCapacity) return;
  keyLog[logged++] = HandledKey{game.framesRun, down, code};
}

void logHandledCharacter(uint32_t code) {
  if (logged == kLogCapacity) return;
  keyLog[logged++] = HandledKey{game.framesRun, false, code, true};
}

int takeHandledKeys(HandledKey* out, int capacity) {
  const int count = logged < capacity ? logged : capacity;
  for (int i = 0; i < count; ++i) out[i] = keyLog[i];
  for (int i = count; i < logged; ++i) keyLog[i - count] = keyLog[i];
  logged -= count;
  return count;
}
