// The keyboard's layout: four rows of characters and the command row's label.
#include "scores/keyboardLayout.h"

#include <cstring>

#include "gfx/text.h"
#include "gfx/textColours.h"
#include "scores/boldText.h"

namespace {

const char* const kPlainRows[kCharacterRows] = {"1234567890", "qwertyuiop", "asdfghjkl",
                                                "zxcvbnm."};
// Each row must be as long as its plain row, because keyboardCharacter checks only the plain
// length before indexing here.
const char* const kShiftedRows[kCharacterRows] = {"!@#$%^&*()", "QWERTYUIOP", "ASDFGHJKL",
                                                  "ZXCVBNM,"};

// Characters sit 4 pixels right of and 2 below the highlight's corner, which drawHighlight puts at
// (4, 78) for the first key.
constexpr int kKeyX = 8;
constexpr int kKeyY = 80;
constexpr int kKeyWidth = 16;
constexpr int kKeyHeight = 20;

}  // namespace

// The plain set decides which places hold a key.
char keyboardCharacter(int row, int column, bool shifted) {
  if (row < 0 || row >= kCharacterRows || column < 0) return 0;
  // Row 3 has 8 keys, so columns 8 and 9 give 0.
  if (column >= static_cast<int>(std::strlen(kPlainRows[row]))) return 0;
  return (shifted ? kShiftedRows : kPlainRows)[row][column];
}

bool keyboardOffers(char c) {
  if (c == ' ') return true;  // Spc
  for (int r = 0; r < kCharacterRows; ++r) {
    if (std::strchr(kPlainRows[r], c) != nullptr || std::strchr(kShiftedRows[r], c) != nullptr) {
      // strchr also finds the terminating NUL, so a zero c gets here and must be refused.
      return c != '\0';
    }
  }
  return false;
}

void drawKeyboardKeys(bool shifted) {
  for (int r = 0; r < kCharacterRows; ++r) {
    for (int c = 0; c < kKeyboardColumns; ++c) {
      const char key = keyboardCharacter(r, c, shifted);
      if (key != 0) {
        drawSmallChar(static_cast<uint8_t>(key), kKeyX + kKeyWidth * c, kKeyY + kKeyHeight * r,
                      kWhite);
      }
    }
  }
  // The spacing matters: labels start every four 8-pixel characters, two key columns, matching
  // columns 0, 2, 4 and 6 in runCommand.
  drawSmallText("Spc Bk  Shf Caps", kKeyX, kKeyY + kKeyHeight * kCommandRow, kWhite);
}
