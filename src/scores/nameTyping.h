// What Start does on the key under the keyboard's cursor.
#pragma once

// True when the next character comes from the shifted set.
bool typingShifted();
// Clicks, then types the character or runs Spc, Bk, Shf or Caps.
void typeKeyUnderCursor();
// A character typed on the keyboard (or kDeleteTyped): typed as the on-screen
// key that offers it would type it, with its click; others are ignored.
void typeFromKeyboard(char c);
