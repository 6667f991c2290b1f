/*
 * Queues typed characters in arrival order, dropping those that find the array full.
 */
#include "shell/typedCharacters.h"

#include "state/gameState.h"

void handleCharacterMessage(uint32_t code) {
  if (code > 0x7F || game.typedCount == kTypedCapacity) return;
  game.typedCharacters[game.typedCount++] = static_cast<char>(code);
}

bool takeTypedCharacter(char* c) {
  if (game.typedTaken == game.typedCount) {
    // Space is reused only after the reader has taken everything.
    clearTypedCharacters();
    return false;
  }
  *c = game.typedCharacters[game.typedTaken++];
  return true;
}

void clearTypedCharacters() {
  game.typedCount = 0;
  game.typedTaken = 0;
}
