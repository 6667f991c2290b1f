// Typing the name: character keys, space, backspace, shift and caps lock.
#include "scores/nameTyping.h"

#include "gfx/assetCatalogue.h"
#include "scores/highScoreTable.h"
#include "scores/keyboardLayout.h"
#include "scores/nameEntry.h"
#include "shell/typedCharacters.h"

namespace {

enum CommandColumn { SpaceKey = 0, BackKey = 2, ShiftKey = 4, CapsKey = 6 };

void appendCharacter(char c) {
  if (game.nameLength >= kNameMaxLength) return;
  game.nameBuffer[game.nameLength] = c;
  ++game.nameLength;
}

void backSpace() {
  if (game.nameLength <= 0) return;
  --game.nameLength;
  game.nameBuffer[game.nameLength] = '\0';
}

void runCommand() {
  switch (game.keyColumn) {
    case SpaceKey: appendCharacter(' '); break;
    case BackKey: backSpace(); break;
    case ShiftKey: game.shiftOn = 1 - game.shiftOn; break;
    case CapsKey:
      game.shiftOn = 0;  // caps lock takes over from a pending shift
      game.capsOn = 1 - game.capsOn;
      break;
    default: break;
  }
}

// An empty place, or a full name, types nothing; a typed character uses up Shf.
void typeCharacter() {
  const char c = keyboardCharacter(game.keyRow, game.keyColumn, typingShifted());
  if (c == 0 || game.nameLength >= kNameMaxLength) return;
  appendCharacter(c);
  game.shiftOn = 0;
}

}  // namespace

bool typingShifted() { return game.shiftOn == 1 || game.capsOn == 1; }

// Case as typed: the on-screen Shf and Caps are for the on-screen keys.
// Deviation [typed-names]: a physical keyboard types the name directly.
void typeFromKeyboard(char c) {
  if (c == kDeleteTyped) {
    playSound(clickSound);
    backSpace();
  } else if (keyboardOffers(c)) {
    playSound(clickSound);
    appendCharacter(c);
  }
}

void typeKeyUnderCursor() {
  playSound(clickSound);
  if (game.keyRow == kCommandRow) {
    runCommand();
  } else {
    typeCharacter();
  }
}
