#include "core/gameCore.h"

#include <cstdio>

#include "core/screens.h"
#include "core/window.h"
#include "game/mazeView.h"
#include "game/playState.h"
#include "game/statusPanel.h"
#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "scores/highScoreTable.h"
#include "screens/helpPages.h"
#include "screens/levelSelect.h"
#include "screens/mainMenu.h"
#include "screens/wellDone.h"
#include "script/scriptPlayer.h"
#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {

constexpr uint32_t kFramePeriodMs = 30;  // a frame starts once more than this has passed
// The phone's own name for its single-instance mutex and window class; the
// desktop's lock and socket files are named after it.
constexpr const char* kInstanceName = "HelloApp";
constexpr int kInstanceAttempts = 5;
constexpr uint32_t kInstanceRetryMs = 500;
// More than the deepest frame uses (the maze generator's trail, a laid-out line of text).
constexpr size_t kTouchedStackBytes = 64 * 1024;

// Host bookkeeping, not game state: whether the pictures and clips are held,
// and what the host asked for at start-up.
bool assetsReserved = false;
CoreOptions host;

void postScriptEventsUpTo(int32_t frame) {
  if (host.script != nullptr) host.script->postEventsUpTo(frame);
}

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

// The stack a frame may reach, written once, so no frame takes its pages.
void touchStack() {
  volatile uint8_t stack[kTouchedStackBytes];
  for (size_t i = 0; i < sizeof stack; i += 256) stack[i] = 0;
}

// So that the first visit of a screen takes no page faults and draws no
// kept picture: the frame drawn over here is cleared before the first frame.
void prepareFirstVisits() {
  touchKeptPictures();
  touchStack();
  prepareLevelBuilding();
  prepareMazeViews();
  prepareStatusPanel();
  prepareWellDone();
  prepareHelpPages();
  prepareLevelSelectPictures();
  prepareMenuPictures();  // last, so the first frame finds it in the cache
}

// Start-up after the window exists.
void startUp(const CoreOptions& options) {
  buildAssetDirs(options.dataFolder);
  seedGameRandom(coreChooseSeed(options));
  assetsReserved = reserveAssetMemory();
  if (!assetsReserved) {
    std::fprintf(stderr, "zelbydog: not enough memory for the pictures and sounds\n");
    return;
  }
  clearFrame(0);
  loadFontFiles();
  showLoadingSplash();
  // Deviation [close-clean]: closed during the splash, nothing may draw into the released picture,
  // and the loop that follows ends at once.
  if (!gameWindowExists()) return;
  loadSounds();
  loadImages();
  prepareFirstVisits();
  setDefaultHighScores();
  loadHighScores();
  startNewGame();
  game.currentScreen = ScreenId::Menu;
  clearFrame(0);
}

}  // namespace

uint32_t coreChooseSeed(const CoreOptions& options) {
  if (options.seed) return *options.seed;
  if (options.script != nullptr && options.script->seed()) return *options.script->seed();
  return platformTicks();
}

bool coreClaimInstance() {
  for (int attempt = 0; attempt < kInstanceAttempts; ++attempt) {
    switch (platformAcquireInstance(kInstanceName)) {
      case InstanceLock::Acquired: return true;
      // Deviation [instance-private]: no lock could be made at all (the
      // platform said why): play unguarded rather than not at all.
      case InstanceLock::Failed: return true;
      case InstanceLock::HeldElsewhere: break;
    }
    // The other copy may still be opening its window: look twice, 500 ms apart.
    if (platformRaiseOtherInstance(kInstanceName)) return false;
    platformSleep(kInstanceRetryMs);
    if (platformRaiseOtherInstance(kInstanceName)) return false;
  }
  // Ending as the phone did, but not in silence.
  std::fprintf(stderr, "zelbydog: another copy is running but did not come to the front\n");
  return false;
}

bool coreStart(const CoreOptions& options) {
  host = options;
  // Without a display there is nothing to play on.
  if (!createGameWindow()) return false;
  postScriptEventsUpTo(0);  // handled by the splash's drain
  presentFrame();
  startUp(options);
  return true;
}

uint32_t coreMsUntilFrameDue() {
  const uint32_t elapsed = platformTicks() - game.lastFrameTick;  // unsigned: wraps correctly
  return elapsed > kFramePeriodMs ? 0 : kFramePeriodMs + 1 - elapsed;
}

bool coreRunFrame() {
  if (!assetsReserved || !gameWindowExists() || game.quitRequested == 1) return false;
  game.lastFrameTick = platformTicks();
  const int32_t frame = game.framesRun;
  // Frame F + 1's keys must wait in the queue for the drain that ends frame F.
  postScriptEventsUpTo(frame + 1);
  runCurrentScreen();
  ++game.framesRun;
  if (presentFrame() && host.framePresented != nullptr) host.framePresented(frame);
  drainMessages();
  return gameWindowExists();
}

bool coreUseIdleTime() {
  if (!assetsReserved || !gameWindowExists()) return false;
  return useIdleTimeOfCurrentScreen();
}

void coreShutdown() {
  // The exit waits for a save still being written.
  bool written = false;
  platformTakeWrittenFile(&written);
  if (assetsReserved) releaseAssets();
  assetsReserved = false;
  destroyGameWindow();
  host = CoreOptions{};
}
