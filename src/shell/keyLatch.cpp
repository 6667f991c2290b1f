/*
 * Translates platform key codes into per-key cells that wait for the frame functions. Messages
 * pass through handleKeyMessage to updateKey; held only reads its cell, while takePress and
 * takeRelease also clear theirs, so one message is acted on once. setupKeys must fetch the codes
 * before any message can match.
 */
#include "shell/keyLatch.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// Indexed by GameKey, so the order must follow the enumeration.
const char* const kKeyNames[kGameKeyCount] = {"Up",      "Down",    "Left",    "Right",
                                              "ButtonA", "ButtonB", "ButtonC", "Start"};

bool isDirection(GameKey key) {
  return key == GameKey::Up || key == GameKey::Down || key == GameKey::Left ||
         key == GameKey::Right;
}

bool isVertical(GameKey key) { return key == GameKey::Up || key == GameKey::Down; }

// One key's cells after a key-down or key-up message.
void updateKey(GameKey key, bool down) {
  const int k = static_cast<int>(key);
  if (isDirection(key)) {
    game.keyLatch.heldCell[k] = down ? 1 : 0;
    // Stays set until taken, even if the key goes down again. Left and Right record no release.
    if (!down && isVertical(key)) game.keyLatch.releasedCell[k] = 1;
  } else {
    // A press lasts until it is taken or the key comes up, whichever is first.
    game.keyLatch.pressedCell[k] = down ? 1 : 0;
  }
}

}  // namespace

void setupKeys() {
  platformDefaultKeys(game.keyCodes);
  std::memset(game.keyLatch.pressedCell, 0, sizeof game.keyLatch.pressedCell);
  std::memset(game.keyLatch.releasedCell, 0, sizeof game.keyLatch.releasedCell);
}

void handleKeyMessage(bool down, uint32_t code) {
  const uint16_t low = static_cast<uint16_t>(code & 0xFFFF);
  // Every key with that code is updated, should the platform give two keys one code.
  for (int k = 0; k < kGameKeyCount; ++k) {
    if (game.keyCodes[k] == low) updateKey(static_cast<GameKey>(k), down);
  }
}

bool held(GameKey key) { return game.keyLatch.heldCell[static_cast<int>(key)] != 0; }

bool takePress(GameKey key) {
  // A reference, so that clearing it changes the latch itself.
  uint8_t& cell = game.keyLatch.pressedCell[static_cast<int>(key)];
  const bool pressed = cell != 0;
  cell = 0;
  return pressed;
}

bool takeRelease(GameKey key) {
  uint8_t& cell = game.keyLatch.releasedCell[static_cast<int>(key)];
  const bool released = cell != 0;
  cell = 0;
  return released;
}

const char* gameKeyName(GameKey key) { return kKeyNames[static_cast<int>(key)]; }

bool parseGameKeyName(const char* name, GameKey* key) {
  for (int k = 0; k < kGameKeyCount; ++k) {
    if (std::strcmp(name, kKeyNames[k]) == 0) {
      *key = static_cast<GameKey>(k);
      return true;
    }
  }
  return false;
}
