// The cost of each front-end screen's frame and of presenting a frame, on the
// real start-up with the built pictures, beside a plain copy of one frame.
#include <benchmark/benchmark.h>

#include "allocationReport.h"
#include "core/gameCore.h"
#include "core/window.h"
#include "platform/headless/headlessControl.h"
#include "scoreFolder.h"
#include "scores/highScoreTable.h"
#include "scores/nameEntry.h"
#include "screens/helpPages.h"
#include "screens/levelSelect.h"
#include "screens/mainMenu.h"
#include "screens/wellDone.h"
#include "state/gameState.h"

namespace {

// The whole start-up, as a host does it, with the display's pitches.
bool startGameWith(int32_t xPitch, int32_t yPitch) {
  // The benchmarks share one process and its globals, so whatever the one before left running is
  // shut down before the display and the game state are reset.
  coreShutdown();
  headlessReset();
  resetGameState();
  headlessSetPitches(xPitch, yPitch);
  headlessSetDataFolder(ZD_BUILD_DIR);
  headlessSetSaveFolder(benchScoreFolder());
  CoreOptions options;
  // A fixed seed, so that repeated runs start from the same random state.
  options.seed = 7;
  return coreStart(options);
}

// Times one screen by calling its frame function directly, not through the core's frame turn.
// `screen` and `frame` must belong together, since nothing here checks that they match.
void runScreen(benchmark::State& state, ScreenId screen, void (*frame)()) {
  if (!startGameWith(2, 2 * kFrameWidth)) {
    state.SkipWithError("no display");
    return;
  }
  game.currentScreen = screen;
  // Taken after the start-up, so that what loading allocates is not charged to the frames.
  const long before = allocationsSoFar();
  for (auto _ : state) {
    frame();
    // Makes the compiler treat memory as read here, so the drawing's writes cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}

void FrontMenuFrame(benchmark::State& state) { runScreen(state, ScreenId::Menu, menuFrame); }
void FrontLevelSelectFrame(benchmark::State& state) {
  runScreen(state, ScreenId::SelectLevel, selectLevelFrame);
}
void FrontHelpFrame(benchmark::State& state) { runScreen(state, ScreenId::Help, helpFrame); }
void FrontHighScoresFrame(benchmark::State& state) {
  runScreen(state, ScreenId::HighScores, highScoresFrame);
}
void FrontNewHighScoreFrame(benchmark::State& state) {
  runScreen(state, ScreenId::NewHighScore, newHighScoreFrame);
}
void FrontWellDoneFrame(benchmark::State& state) {
  runScreen(state, ScreenId::WellDone, wellDoneFrame);
}
BENCHMARK(FrontMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrontLevelSelectFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrontHelpFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrontHighScoresFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrontNewHighScoreFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrontWellDoneFrame)->Unit(benchmark::kMicrosecond);

// Arg 0: the usual layout (rows of 352 bytes); arg 1: memory in columns (440, -2).
void PresentFrame(benchmark::State& state) {
  const bool columns = state.range(0) == 1;
  // In the column layout a step right is 440 bytes, a whole column of 220 two-byte pixels, and a
  // step down goes back 2 bytes. The usual layout steps 2 bytes right and 2 * 176 = 352 down.
  if (!(columns ? startGameWith(440, -2) : startGameWith(2, 2 * kFrameWidth))) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    presentFrame();
    benchmark::ClobberMemory();
  }
  // One frame buffer's size per iteration, from which the library prints a throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(sizeof game.FrameBuffer));
}
BENCHMARK(PresentFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
