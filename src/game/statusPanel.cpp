// Drawing the status panel over frame rows 176 to 219.
#include "game/statusPanel.h"

#include <cstdio>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "shell/frameBuffer.h"

namespace {

constexpr int kPanelTop = 176;
constexpr int kPanelHeight = 44;
constexpr int kLetterCell = 10;
constexpr int kValueX = 73;
constexpr int kBonesY = 188;
constexpr int kPoisonY = 199;
constexpr int kScoreY = 210;
constexpr int kSmallTile = 10;
// The energy bar: the panel image's bar keeps its first q columns from 74 on.
constexpr int kBarLeft = 74;
constexpr int kBarRight = 174;
constexpr int kBarTop = 178;
constexpr int kBarBottom = 183;

// Panel text: the big font in 10 x 10 cells.
void drawLabel(const char* text, int x, int y) {
  drawBigTextScaled(text, kLetterCell, kLetterCell, x, y);
}

// The four captions down the left side.
void drawLabels() {
  drawLabel("ENERGY", 2, 177);
  drawLabel("BONES", 2, kBonesY);
  drawLabel("POISON", 2, kPoisonY);
  drawLabel("SCORE", 2, kScoreY);
}

// What the panel shows beside the energy bar.
struct PanelValues {
  int16_t score, bonesNeeded, bonesFound;
  bool poison;
};

PanelValues valuesNow() {
  return {game.play.score, game.play.bonesNeeded, game.play.bonesFound,
          game.play.poisonCarried != 0};
}

// What the panel draws: the values now, or those of a frame still to come.
PanelValues shown{};

// The score, zero-padded to at least five digits.
void drawScore() {
  char text[8];  // "-32768" and its terminator at most
  std::snprintf(text, sizeof text, "%.5d", shown.score);
  drawLabel(text, kValueX, kScoreY);
}

// One small tile per bone needed: the first bonesFound as bones.
void drawBones() {
  for (int i = 0; i < shown.bonesNeeded; ++i) {
    drawTileHalf(i < shown.bonesFound ? Bone : Emptied, kValueX + kSmallTile * i, kBonesY);
  }
}

// The poison tile, or an empty niche when none is carried.
void drawPoison() { drawTileHalf(shown.poison ? Poison : Emptied, kValueX, kPoisonY); }

// Blackens the bar from the right as energy is lost; past q = 100 the run is
// empty and nothing is blackened.
void drawEnergyBar() {
  const int q = game.play.energy * kFrameWidth / 240;
  for (int y = kBarTop; y <= kBarBottom; ++y) {
    for (int x = kBarLeft + q; x <= kBarRight; ++x) game.FrameBuffer[y * kFrameWidth + x] = 0;
  }
}

// Everything but the energy bar changes only on a pick-up or a new level, so
// that part is kept from the last frame that drew it; under it the panel with
// its captions, which change never, is kept too, so that a pick-up draws only
// the values. Kept only while the drawing stays inside the panel: the panel
// image covers every row, and the bone tiles fit across.
constexpr int kMostBonesKept = (kFrameWidth - kValueX) / kSmallTile;

KeptPicture<kPanelTop, kPanelHeight> captionsKept("status panel captions");
KeptPicture<kPanelTop, kPanelHeight> kept("status panel");

KeptPictureKey keyOf(const PanelValues& values) {
  return {{values.score, values.bonesNeeded, values.bonesFound, values.poison}};
}

bool keepable(const PanelValues& values) {
  return statusPanel.pixels != nullptr && values.bonesNeeded >= 0 &&
         values.bonesNeeded <= kMostBonesKept;
}

void drawCaptions() {
  drawBar(statusPanel, kPanelHeight, kPanelTop);
  drawLabels();
}

void drawValues() {
  drawScore();
  drawBones();
  drawPoison();
}

void drawKeptCaptionsAndValues() {
  captionsKept.show({}, drawCaptions);
  drawValues();
}

}  // namespace

void drawStatusPanel() {
  shown = valuesNow();
  if (keepable(shown)) {
    kept.show(keyOf(shown), drawKeptCaptionsAndValues);
  } else {
    drawCaptions();
    drawValues();
  }
  drawEnergyBar();
}

bool prepareStatusPanelOfNewLevel() {
  shown = {game.play.score, kBonesPerLevel, 0, false};
  if (!keepable(shown)) return false;
  return kept.prepare(keyOf(shown), drawKeptCaptionsAndValues);
}

void prepareStatusPanel() {
  if (statusPanel.pixels != nullptr) captionsKept.prepare({}, drawCaptions);
}
