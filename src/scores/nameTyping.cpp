// Typing the name: character keys, space, backspace, shift and caps lock.
#include "scores/nameTyping.h"

#include "gfx/assetCatalogue.h"
#include "scores/highScoreTable.h"
#include "scores/keyboardLayout.h"
#include "scores/nameEntry.h"

// Never reset, like the cursor.
int32_t shiftOn = 0;
int32_t capsOn = 0;

namespace {

enum CommandColumn { SpaceKey = 0, BackKey = 2, ShiftKey = 4, CapsKey = 6 };

void appendCharacter(char c) {
  if (nameLength >= kNameMaxLength) return;
  nameBuffer[nameLength] = c;
  ++nameLength;
}

void backSpace() {
  if (nameLength <= 0) return;
  --nameLength;
  nameBuffer[nameLength] = '\0';
}

void runCommand() {
  switch (keyColumn) {
    case SpaceKey:
      appendCharacter(' ');
      break;
    case BackKey:
      backSpace();
      break;
    case ShiftKey:
      shiftOn = 1 - shiftOn;
      break;
    case CapsKey:
      shiftOn = 0;  // caps lock takes over from a pending shift
      capsOn = 1 - capsOn;
      break;
    default:
      break;
  }
}

// An empty place, or a full name, types nothing; a typed character uses up Shf.
void typeCharacter() {
  const char c = keyboardCharacter(keyRow, keyColumn, typingShifted());
  if (c == 0 || nameLength >= kNameMaxLength) return;
  appendCharacter(c);
  shiftOn = 0;
}

}  // namespace

bool typingShifted() { return shiftOn == 1 || capsOn == 1; }

void typeKeyUnderCursor() {
  playSound(clickSound);
  if (keyRow == kCommandRow) {
    runCommand();
  } else {
    typeCharacter();
  }
}
