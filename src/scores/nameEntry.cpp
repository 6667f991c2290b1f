// The NEW HIGHSCORE screen: the score reached, and the keyboard for the name.
#include "scores/nameEntry.h"

#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "gfx/textColours.h"
#include "scores/boldText.h"
#include "state/gameState.h"
#include "widgets/bottomBar.h"

namespace {

// What stays while the name is typed: drawn before the keyboard, so kept
// for the score shown, and drawn between frames when the score is new. Kept
// only while the backdrop and the bar cover the frame.
void drawStillParts() {
  drawBackground(backdrop);
  drawBigTextScaled("NEW HIGHSCORE!", 12, 16, 4, 2);
  drawBoldSmallText("Your score :", 2, 20, kYellow);
  drawBoldScore(game.play.score, 110, 20, kYellow);
  drawSmallText("Name :", 2, 40, kYellow);
  drawBottomBar("OK", 72);
}

KeptPicture<0, kFrameHeight> kept("name entry");

KeptPictureKey shownNow() { return {{game.play.score}}; }

bool keepable() { return backdrop.pixels != nullptr && menuBar.pixels != nullptr; }

}  // namespace

bool newHighScoreIdle() { return keepable() && kept.prepare(shownNow(), drawStillParts); }

void newHighScoreFrame() {
  if (keepable()) {
    kept.show(shownNow(), drawStillParts);
  } else {
    drawStillParts();
  }
  nameKeyboard();
}
