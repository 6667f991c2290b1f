// The core that hosts drive: start-up, the pacing query, one frame, shutdown.
// The desktop host sleeps until a frame is due (and holds its pause between
// frames), the headless host moves its virtual clock, the browser host sets a
// timer for the wait:
//
//   if (!coreStart(options)) fail;
//   for (;;) {
//     if (uint32_t wait = coreMsUntilFrameDue()) {
//       coreUseIdleTime();
//       wait about that long;
//       continue;
//     }
//     if (!coreRunFrame()) break;
//   }
//   coreShutdown();
//
// Hosts post key messages through platformPostMessage, or hand the core a
// script to replay; they see each frame as presented through framePresented,
// and the start-up splash in display memory once coreStart returns.
#pragma once

#include <cstdint>
#include <optional>

class ScriptPlayer;

struct CoreOptions {
  // The seed a host was asked for; see coreChooseSeed.
  std::optional<uint32_t> seed;
  // The folder holding Graph/ and Sound/, ending in '/'; null: the platform's
  // data folder (beside the executable, or what the backend was told).
  const char* dataFolder = nullptr;
  // Replayed by frame number: the core posts frame F's events before the
  // drain that ends frame F - 1 (frame 0's before the splash's drain).
  ScriptPlayer* script = nullptr;
  // Called with each frame's number once its picture is in display memory,
  // before its message drain.
  void (*framePresented)(int32_t frame) = nullptr;
};

// The seed a start with these options deals from: the host's, else the
// script's, else the tick count now. A host that records the seed asks first
// and passes the answer on as options.seed.
uint32_t coreChooseSeed(const CoreOptions& options);

// The single-instance check: true when this copy should run; false when it
// must end because another copy runs (it was asked to come to the front). A
// lock that cannot be made at all lets the game run: the platform says why.
bool coreClaimInstance();

// Opens the window and presents the black picture, then the start-up: asset
// folders, seed, assets, the "LOADING.." splash and its message drain, high
// scores, a new game, the menu. False when there is no display. The options
// hold until coreShutdown.
bool coreStart(const CoreOptions& options);

// The pacing rule, asked without side effects: 0 when more than 30 ms
// (unsigned difference, so the wrap of the tick count is harmless) have passed
// since the last frame began, otherwise how long until they will have.
uint32_t coreMsUntilFrameDue();

// One frame: false when the loop ends (quit requested or the window gone, both
// tested before any frame work); otherwise it takes its start tick (a second
// reading of the tick count, into game.lastFrameTick), posts the script's
// events of the next frame, runs the current screen's frame function,
// presents, reports the presented frame and drains the messages; true unless
// the window closed during the drain.
bool coreRunFrame();

// Between frames, while the host waits for the next: work that would
// otherwise weigh on a frame (the levels the screen shown may start, built
// ahead), at most a quarter of a millisecond. It moves no state and no
// picture, so a host that never calls it plays the very same game. True when
// it did anything.
bool coreUseIdleTime();

// Releases the assets and the window.
void coreShutdown();
