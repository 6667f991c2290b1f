#include "shell/typedCharacters.h"

namespace {

// More than a name's worth per frame is more than anyone types in 31 ms.
constexpr int kCapacity = 16;
char waiting[kCapacity];
int waitingCount = 0;
int takenCount = 0;

}  // namespace

void handleCharacterMessage(uint32_t code) {
  if (code > 0x7F || waitingCount == kCapacity) return;
  waiting[waitingCount++] = static_cast<char>(code);
}

bool takeTypedCharacter(char* c) {
  if (takenCount == waitingCount) {
    clearTypedCharacters();
    return false;
  }
  *c = waiting[takenCount++];
  return true;
}

void clearTypedCharacters() {
  waitingCount = 0;
  takenCount = 0;
}
