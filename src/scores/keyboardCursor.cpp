// Cursor movement on the keyboard: one column, one row, or a two-column
// command key at a time, with the highlight sliding 4 pixels a frame.
#include "scores/keyboardCursor.h"

#include "gfx/blitters.h"
#include "scores/keyboardLayout.h"
#include "scores/nameEntry.h"
#include "shell/keyLatch.h"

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

bool onCommandRow() { return game.keyRow == kCommandRow; }

// The offsets start the highlight at the key it leaves.
void moveLeft() {
  const int step = onCommandRow() ? 2 : 1;
  game.keyColumn -= step;
  game.slideX = kKeyWidth * step;
}

void moveRight() {
  const int step = onCommandRow() ? 2 : 1;
  game.keyColumn += step;
  game.slideX = -kKeyWidth * step;
}

void moveUp() {
  --game.keyRow;
  game.slideY = kKeyHeight;
}

// Onto the command row the cursor lands on the command key's left column,
// sliding down and to the left.
void moveDown() {
  ++game.keyRow;
  game.slideY = -kKeyHeight;
  if (onCommandRow() && game.keyColumn % 2 != 0) {
    --game.keyColumn;
    game.slideX = kKeyWidth;
  }
}

}  // namespace

void stepHighlightSlide() {
  game.slideX = towardZero(game.slideX);
  game.slideY = towardZero(game.slideY);
}

void drawHighlight() {
  invertRect(4 + kKeyWidth * game.keyColumn + game.slideX,
             78 + kKeyHeight * game.keyRow + game.slideY, kKeyWidth, kKeyHeight);
}

bool highlightAtRest() { return game.slideX == 0 && game.slideY == 0; }

void moveKeyboardCursor() {
  if (!highlightAtRest()) return;
  if (held(GameKey::Left) && game.keyColumn > 0) moveLeft();
  if (held(GameKey::Right) && game.keyColumn < kLastColumn &&
      (!onCommandRow() || game.keyColumn < kLastCommandColumn)) {
    moveRight();
  }
  if (held(GameKey::Up) && game.keyRow > 0) moveUp();
  if (held(GameKey::Down) && game.keyRow < kCommandRow &&
      (game.keyRow != kCharacterRows - 1 || game.keyColumn < kFirstEmptyOfRow3)) {
    moveDown();
  }
}
