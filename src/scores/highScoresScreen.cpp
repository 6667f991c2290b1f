// The HIGH SCORES screen: the ten entries and, after a game, the score reached.
#include <cstdio>
#include <cstring>

#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "gfx/textColours.h"
#include "scores/boldText.h"
#include "scores/highScoreTable.h"
#include "shell/gameRandom.h"
#include "state/gameState.h"
#include "widgets/bottomBar.h"
#include "widgets/menuKeys.h"

namespace {

constexpr int kFirstRowY = 18;
constexpr int kRowSpacing = 16;
constexpr int kScoreX = 2;
constexpr int kNameX = 50;
constexpr int kFinalScoreY = 181;
// Deviation [save-failure-shown]: left of "OK" on the bottom bar, only while
// the table is not on file.
constexpr int kUnsavedX = 8;
constexpr int kUnsavedY = 201;

// Each text twice, one pixel apart, in the order score, name, score, name.
void drawEntryRow(const HighScoreEntry& entry, int y, uint16_t colour) {
  char score[16];
  std::snprintf(score, sizeof score, "%5d", static_cast<int>(entryScore(entry)));
  char name[kEntryNameText];
  copyEntryName(entry, name);
  drawSmallText(score, kScoreX, y, colour);
  drawSmallText(name, kNameX, y, colour);
  drawSmallText(score, kScoreX + 1, y, colour);
  drawSmallText(name, kNameX + 1, y, colour);
}

// The top row takes a new colour every frame.
void drawTopRow() {
  drawEntryRow(game.HighScoreTable[0], kFirstRowY, static_cast<uint16_t>(gameRandom()));
}

void drawLowerRows() {
  for (int i = 1; i < kHighScoreEntries; ++i) {
    drawEntryRow(game.HighScoreTable[i], kFirstRowY + kRowSpacing * i, kWhite);
  }
}

void drawFinalScore() {
  drawBoldSmallText("Your score = ", 2, kFinalScoreY, kYellow);
  drawBoldScore(game.play.score, 110, kFinalScoreY, kYellow);
}

void drawUnsavedNotice() { drawBoldSmallText("UNSAVED", kUnsavedX, kUnsavedY, kYellow); }

void drawHeading() { drawTitle("HIGH SCORES", 0, 4); }

// Everything but the top row and the UNSAVED notice, in the order a frame
// draws it.
void drawStillParts() {
  drawBackground(backdrop);
  drawHeading();
  drawLowerRows();
  if (game.play.showFinalScore == 1) drawFinalScore();
  drawBottomBar("OK", 72);
}

// The rows are 16 pixels apart and 16 high, and the final score lies below
// them: the top row, drawn over the title after the rest, touches nothing
// the rest draws after it, so the rest is kept. It changes only with the
// table's bytes (counted by `tableVersion`) and the final score shown. Kept
// only while the backdrop and the bar cover the frame.
KeptPicture<0, kFrameHeight> kept("high-score table");
HighScoreEntry tableDrawn[kHighScoreEntries];
int32_t tableVersion = 0;

KeptPictureKey shownNow() {
  if (std::memcmp(tableDrawn, game.HighScoreTable, sizeof tableDrawn) != 0) {
    std::memcpy(tableDrawn, game.HighScoreTable, sizeof tableDrawn);
    ++tableVersion;
  }
  const bool finalShown = game.play.showFinalScore == 1;
  return {{tableVersion, finalShown, finalShown ? game.play.score : 0}};
}

bool keepable() { return backdrop.pixels != nullptr && menuBar.pixels != nullptr; }

void drawOrCopyStillParts() {
  if (keepable()) {
    kept.show(shownNow(), drawStillParts);
  } else {
    drawStillParts();
  }
}

}  // namespace

bool highScoresIdle() { return keepable() && kept.prepare(shownNow(), drawStillParts); }

namespace {

void leaveToMenu() {
  game.currentScreen = ScreenId::Menu;
  playSound(barkSound);
  game.play.showFinalScore = 0;
}

}  // namespace

void highScoresFrame() {
  noteSaveResults();
  drawOrCopyStillParts();
  drawTopRow();
  if (game.scoresUnsaved) drawUnsavedNotice();
  if (takeConfirmPress()) leaveToMenu();
}
