/*
 * Runs the game from start-up to shutdown. startGame reserves memory, shows a splash, loads the
 * assets and selects the menu; each turn then waits out the frame period, runs the current screen
 * and presents the result. assetsReserved links the stages: without it no frame runs and nothing
 * is released.
 */
#include "shell/gameLoop.h"

#include <cstdio>

#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfx/blitters.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "scores/highScoreTable.h"
#include "shell/gameRandom.h"
#include "shell/screens.h"
#include "shell/window.h"


namespace {

constexpr uint32_t kFramePeriodMs = 30;  // a frame starts once more than this has passed
bool seedChosen = false;
uint32_t chosenSeed = 0;
bool assetsReserved = false;

void loadFontFiles() {
  char atlasPath[kPathCapacity];
  char fontPath[kPathCapacity];
  joinPath(graphDir, kFontAtlasFile.file, atlasPath);
  joinPath(graphDir, kSmallFontFile, fontPath);
  loadFonts(atlasPath, fontPath);
}

void showLoadingSplash() {
  drawBigText("LOADING..", 16, 100);
  presentAndDrain();
}

}  // namespace

void setStartupSeed(uint32_t seed) {
  seedChosen = true;
  chosenSeed = seed;
}

void startGame() {
  buildAssetDirs();
  seedGameRandom(seedChosen ? chosenSeed : platformTicks());
  assetsReserved = reserveAssetMemory();
  // runFrameWork sees the flag still false and ends the loop on its first turn.
  if (!assetsReserved) {
    std::fprintf(stderr, "zelbydog: not enough memory for the pictures and sounds\n");
    return;
  }
  clearFrame(0);
  // The splash draws text, so the fonts are loaded ahead of the other assets.
  loadFontFiles();
  showLoadingSplash();
  // Closed during the splash: nothing may draw into the released picture, and
  // the loop that follows ends at once.
  if (!gameWindowExists()) return;
  loadSounds();
  loadImages();
  setDefaultHighScores();
  loadHighScores();
  startNewGame();
  // Set after startNewGame, which selects Play.
  game.currentScreen = ScreenId::Menu;
  clearFrame(0);
}

void waitForNextFrame() {
  for (;;) {
    const uint32_t elapsed = platformTicks() - game.lastFrameTick;  // unsigned: wraps correctly
    if (elapsed > kFramePeriodMs) break;
    // With 12 ms elapsed this sleeps 19, reaching 31. The loop measures again in case the sleep
    // ends early.
    platformSleep(kFramePeriodMs + 1 - elapsed);
  }
  game.lastFrameTick = platformTicks();
}

bool runFrameWork() {
  if (!assetsReserved || !gameWindowExists() || game.quitRequested == 1) return false;
  game.frameLoopRunning = true;
  runCurrentScreen();
  ++game.framesRun;
  presentAndDrain();
  // Draining messages may have closed the window during this frame.
  return gameWindowExists();
}

bool runFrameTurn() {
  waitForNextFrame();
  return runFrameWork();
}

void shutdownGame() {
  if (assetsReserved) releaseAssets();
  assetsReserved = false;
}

void runGame() {
  startGame();
  while (runFrameTurn()) {
  }
  shutdownGame();
}
