#include "shell/keyLatch.h"

#include <cstring>

#include "platform/platform.h"

KeyLatch keyLatch;
uint16_t keyCodes[kGameKeyCount];

namespace {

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
    keyLatch.heldCell[k] = down ? 1 : 0;
    if (!down && isVertical(key)) keyLatch.releasedCell[k] = 1;
  } else {
    keyLatch.pressedCell[k] = down ? 1 : 0;
  }
}

}  // namespace

void setupKeys() {
  platformDefaultKeys(keyCodes);
  std::memset(keyLatch.pressedCell, 0, sizeof keyLatch.pressedCell);
  std::memset(keyLatch.releasedCell, 0, sizeof keyLatch.releasedCell);
}

void handleKeyMessage(bool down, uint32_t code) {
  const uint16_t low = static_cast<uint16_t>(code & 0xFFFF);
  // Every key with that code is updated, should the platform give two keys one code.
  for (int k = 0; k < kGameKeyCount; ++k) {
    if (keyCodes[k] == low) updateKey(static_cast<GameKey>(k), down);
  }
}

bool held(GameKey key) { return keyLatch.heldCell[static_cast<int>(key)] != 0; }

bool takePress(GameKey key) {
  uint8_t& cell = keyLatch.pressedCell[static_cast<int>(key)];
  const bool pressed = cell != 0;
  cell = 0;
  return pressed;
}

bool takeRelease(GameKey key) {
  uint8_t& cell = keyLatch.releasedCell[static_cast<int>(key)];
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
