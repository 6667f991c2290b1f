// The NEW HIGHSCORE screen: the score reached, and the keyboard for the name.
#include "scores/nameEntry.h"

#include "gfx/blitters.h"
#include "gfx/text.h"
#include "gfx/textColours.h"
#include "scores/boldText.h"
#include "state/gameState.h"
#include "widgets/bottomBar.h"

void newHighScoreFrame() {
  drawBackground(backdrop);
  drawBigTextScaled("NEW HIGHSCORE!", 12, 16, 4, 2);
  drawBoldSmallText("Your score :", 2, 20, kYellow);
  drawBoldScore(game.play.score, 110, 20, kYellow);
  drawSmallText("Name :", 2, 40, kYellow);
  drawBottomBar("OK", 72);
  nameKeyboard();
}
