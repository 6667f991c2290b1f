// Key input: key-down and key-up messages become the KeyLatch, which the
// screens query from their frame functions.
#pragma once

#include "state/gameState.h"

#include <cstdint>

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
