// Cursor movement on the keyboard: one column, one row, or a two-column
// command key at a time, with the highlight sliding 4 pixels a frame.
#include "scores/keyboardCursor.h"

#include "gfx/blitters.h"
#include "scores/keyboardLayout.h"
#include "scores/nameEntry.h"
#include "shell/keyLatch.h"

// Never reset: the cursor, even mid-slide, carries over to the next visit.
int32_t keyColumn = 0;
int32_t keyRow = 0;
int32_t slideX = 0;
int32_t slideY = 0;

namespace {

constexpr int kSlideStep = 4;
constexpr int kKeyWidth = 16;
constexpr int kKeyHeight = 20;
constexpr int kLastColumn = kKeyboardColumns - 1;
constexpr int kLastCommandColumn = 6;  // Caps
constexpr int kFirstEmptyOfRow3 = 8;   // row 3 has no key below-right of "."

int32_t towardZero(int32_t offset) {
  if (offset > 0) return offset - kSlideStep;
  if (offset < 0) return offset + kSlideStep;
  return 0;
}

bool onCommandRow() { return keyRow == kCommandRow; }

// The offsets start the highlight at the key it leaves.
void moveLeft() {
  const int step = onCommandRow() ? 2 : 1;
  keyColumn -= step;
  slideX = kKeyWidth * step;
}

void moveRight() {
  const int step = onCommandRow() ? 2 : 1;
  keyColumn += step;
  slideX = -kKeyWidth * step;
}

void moveUp() {
  --keyRow;
  slideY = kKeyHeight;
}

// Onto the command row the cursor lands on the command key's left column,
// sliding down and to the left.
void moveDown() {
  ++keyRow;
  slideY = -kKeyHeight;
  if (onCommandRow() && keyColumn % 2 != 0) {
    --keyColumn;
    slideX = kKeyWidth;
  }
}

}  // namespace

void stepHighlightSlide() {
  slideX = towardZero(slideX);
  slideY = towardZero(slideY);
}

void drawHighlight() {
  invertRect(4 + kKeyWidth * keyColumn + slideX, 78 + kKeyHeight * keyRow + slideY, kKeyWidth,
             kKeyHeight);
}

bool highlightAtRest() { return slideX == 0 && slideY == 0; }

void moveKeyboardCursor() {
  if (!highlightAtRest()) return;
  if (held(GameKey::Left) && keyColumn > 0) moveLeft();
  if (held(GameKey::Right) && keyColumn < kLastColumn &&
      (!onCommandRow() || keyColumn < kLastCommandColumn)) {
    moveRight();
  }
  if (held(GameKey::Up) && keyRow > 0) moveUp();
  if (held(GameKey::Down) && keyRow < kCommandRow &&
      (keyRow != kCharacterRows - 1 || keyColumn < kFirstEmptyOfRow3)) {
    moveDown();
  }
}
