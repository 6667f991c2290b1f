// The keyboard step of the name entry: the name line, the keys, the cursor,
// typing, and filing the score when the player accepts.
#include "gfx/assetCatalogue.h"
#include "gfx/text.h"
#include "gfx/textColours.h"
#include "platform/platform.h"
#include "scores/boldText.h"
#include "scores/highScoreTable.h"
#include "scores/keyboardCursor.h"
#include "scores/keyboardLayout.h"
#include "scores/nameEntry.h"
#include "scores/nameTyping.h"
#include "shell/keyLatch.h"
#include "shell/typedCharacters.h"
#include "state/gameState.h"

namespace {

constexpr int kNameX = 60;
constexpr int kNameY = 40;

// The name as it stood before this frame's keys, and the cursor mark after it.
void drawNameLine() {
  drawBoldSmallText(game.nameBuffer, kNameX, kNameY, kYellow);
  drawSmallText("_", kNameX + 8 * game.nameLength, kNameY, kYellow);
}

// Asked every frame: a press made while the highlight slides is used up.
void takeTypingPress() {
  if (takePress(GameKey::Start) && highlightAtRest()) typeKeyUnderCursor();
}

// Keyboards that type send characters while this screen shows.
void takeTypedCharacters() {
  platformTextEntry(true);
  char c = 0;
  while (takeTypedCharacter(&c)) typeFromKeyboard(c);
}

// Asked every frame, also while the highlight slides.
void takeFinishPress() {
  if (!takePress(GameKey::ButtonA) && !takePress(GameKey::ButtonB)) return;
  platformTextEntry(false);
  clearTypedCharacters();
  playSound(barkSound);
  fileHighScore(game.play.score, game.nameBuffer);
  game.currentScreen = ScreenId::HighScores;
  saveHighScores();
}

}  // namespace

void nameKeyboard() {
  drawNameLine();
  stepHighlightSlide();
  drawHighlight();
  drawKeyboardKeys(typingShifted());
  moveKeyboardCursor();
  takeTypingPress();
  takeTypedCharacters();
  takeFinishPress();
}
