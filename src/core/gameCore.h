// The core that hosts drive: start-up, the pacing step, one frame, shutdown.
// The desktop host sleeps between pacing steps, the headless host moves its
// virtual clock, the browser host asks once per animation frame:
//
//   if (!coreStart(options)) fail;
//   for (;;) {
//     if (!coreFrameDue()) { wait about coreMsUntilFrameDue(); continue; }
//     if (!coreRunFrame()) break;
//   }
//   coreShutdown();
//
// Hosts post key messages through platformPostMessage and look at presented
// frames in display memory after coreStart or coreRunFrame returns.
#pragma once

#include <cstdint>

struct CoreOptions {
  bool seedGiven = false;  // otherwise the seed is the tick count at start-up
  uint32_t seed = 0;
  // The folder holding Graph/ and Sound/, ending in '/'; null: the platform's
  // data folder (beside the executable, or what the backend was told).
  const char* dataFolder = nullptr;
};

// The single-instance check: true when this copy should run; false when it
// must end because another copy runs (it was asked to come to the front). A
// lock that cannot be made at all lets the game run: the platform says why.
bool coreClaimInstance();

// Opens the window and presents the black picture, then the start-up: asset
// folders, seed, assets, the "LOADING.." splash and its message drain, high
// scores, a new game, the menu. False when there is no display.
bool coreStart(const CoreOptions& options);

// The pacing step: true when more than 30 ms (unsigned difference, so the
// wrap of the tick count is harmless) have passed since game.lastFrameTick,
// which then takes a second reading of the tick count.
bool coreFrameDue();

// How long a host may wait before the next pacing step can say yes.
uint32_t coreMsUntilFrameDue();

// One frame: false when the loop ends (quit requested or the window gone, both
// tested before any frame work); otherwise the current screen's frame
// function, the presentation and the message drain, and true unless the
// window closed during the drain.
bool coreRunFrame();

// Releases the assets and the window.
void coreShutdown();
