// Key input: key-down and key-up messages become the KeyLatch, which the
// screens query from their frame functions.
#pragma once

#include <cstdint>

enum class GameKey : uint8_t { Up, Down, Left, Right, ButtonA, ButtonB, ButtonC, Start };
constexpr int kGameKeyCount = 8;

struct KeyLatch {
  uint8_t heldCell[kGameKeyCount];      // Left, Right, Up, Down
  uint8_t pressedCell[kGameKeyCount];   // ButtonA, ButtonB, ButtonC, Start
  uint8_t releasedCell[kGameKeyCount];  // Up, Down
};

extern KeyLatch keyLatch;
// The platform's code for each GameKey, filled by setupKeys.
extern uint16_t keyCodes[kGameKeyCount];

// Window creation: fetch the key codes and clear the pressed and released cells.
void setupKeys();

// The window procedure's entry for every key-down (down true) and key-up
// message; only the low 16 bits of code are compared.
void handleKeyMessage(bool down, uint32_t code);

// Queries of the frame functions.
bool held(GameKey key);         // Left, Right, Up, Down
bool takePress(GameKey key);    // ButtonA, ButtonB, Start; clears the cell
bool takeRelease(GameKey key);  // Up, Down; clears the cell

// The name used in input scripts ("Up", "ButtonA", ...).
const char* gameKeyName(GameKey key);
// Parses such a name; false when it names no key.
bool parseGameKeyName(const char* name, GameKey* key);
