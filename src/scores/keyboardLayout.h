// The on-screen keyboard's character keys and their places on screen.
#pragma once

constexpr int kKeyboardColumns = 10;
constexpr int kCharacterRows = 4;  // rows 0 to 3; row 4 holds the command keys
constexpr int kCommandRow = 4;

// The character at a place of rows 0 to 3, from the shifted set or the plain
// one; 0 when the place holds no key.
char keyboardCharacter(int row, int column, bool shifted);

// True for the characters some key types, space included.
bool keyboardOffers(char c);

// Every character key and the command row's label, white.
void drawKeyboardKeys(bool shifted);
