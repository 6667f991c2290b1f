// The HIGH SCORES screen: the ten entries and, after a game, the score reached.
#include <cstdio>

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
void drawTable() {
  const uint16_t topColour = static_cast<uint16_t>(gameRandom());
  for (int i = 0; i < kHighScoreEntries; ++i) {
    drawEntryRow(game.HighScoreTable[i], kFirstRowY + kRowSpacing * i, i == 0 ? topColour : kWhite);
  }
}

void drawFinalScore() {
  drawBoldSmallText("Your score = ", 2, kFinalScoreY, kYellow);
  drawBoldScore(game.play.score, 110, kFinalScoreY, kYellow);
}

void drawUnsavedNotice() { drawBoldSmallText("UNSAVED", kUnsavedX, kUnsavedY, kYellow); }

void drawHeading() { drawTitle("HIGH SCORES", 0, 4); }

void drawBackdropAndTitle() {
  drawBackground(backdrop);
  drawHeading();
}

// The backdrop under its title never changes, so it is drawn once per set of
// pictures and copied after; kept only while the backdrop covers the frame.
KeptPicture<0, kFrameHeight> kept("high-score backdrop");

void drawTitledBackdrop() {
  if (backdrop.pixels == nullptr) {
    drawHeading();
  } else {
    kept.show({}, drawBackdropAndTitle);
  }
}

}  // namespace

void prepareHighScoresBackdrop() { drawTitledBackdrop(); }

namespace {

void leaveToMenu() {
  game.currentScreen = ScreenId::Menu;
  playSound(barkSound);
  game.play.showFinalScore = 0;
}

}  // namespace

void highScoresFrame() {
  noteSaveResults();
  drawTitledBackdrop();
  drawTable();
  if (game.play.showFinalScore == 1) drawFinalScore();
  drawBottomBar("OK", 72);
  if (game.scoresUnsaved) drawUnsavedNotice();
  if (takeConfirmPress()) leaveToMenu();
}
