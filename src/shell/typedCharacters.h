// Characters typed on a keyboard that types (the desktop's, on the name
// screen), kept from the message drain for the next frame, as keys are.
#pragma once

#include <cstdint>

constexpr char kDeleteTyped = 8;

// The window procedure's entry for a Character message.
void handleCharacterMessage(uint32_t code);
// The oldest character not yet taken; false when none waits.
bool takeTypedCharacter(char* c);
void clearTypedCharacters();
