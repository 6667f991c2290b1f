// A whole headless frame turn as zelbydog-headless runs it (the frame, its
// presentation and the message drain), plain and with the per-frame hash log.
#include <benchmark/benchmark.h>

#include "core/gameCore.h"
#include "game/playState.h"
#include "main/stateHash.h"
#include "platform/headless/headlessControl.h"
#include "state/gameState.h"

namespace {

HashLog* benchLog = nullptr;

void logThisFrame() {
  std::string line = benchLog->lineFor(game.framesRun);
  benchmark::DoNotOptimize(line.data());
}

// The real start-up with the built pictures, then the largest level in play.
bool startLevelEight() {
  coreShutdown();
  headlessReset();
  resetGameState();
  headlessSetDataFolder(ZD_BUILD_DIR);
  CoreOptions options;
  options.seedGiven = true;
  options.seed = 7;
  if (!coreStart(options)) return false;
  startNewGame();
  game.play.level = 8;
  startLevel();
  game.currentScreen = ScreenId::Play;
  return true;
}

// Arg 0: plain; arg 1: the hash log's line after every presentation.
void HeadlessFrame(benchmark::State& state) {
  const bool hashed = state.range(0) == 1;
  if (!startLevelEight()) {
    state.SkipWithError("no display");
    return;
  }
  HashLog log;
  benchLog = &log;
  headlessSetPresentObserver(hashed ? logThisFrame : nullptr);
  for (auto _ : state) {
    game.play.energy = kFullEnergy;
    while (!coreFrameDue()) platformSleep(coreMsUntilFrameDue());
    coreRunFrame();
  }
  headlessSetPresentObserver(nullptr);
  benchLog = nullptr;
}
BENCHMARK(HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
