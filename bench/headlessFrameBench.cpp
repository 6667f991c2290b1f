// A whole headless frame turn as zelbydog-headless runs it (the frame, its
// presentation and the message drain), plain and with the per-frame hash log.
#include <benchmark/benchmark.h>

#include "core/gameCore.h"
#include "game/playState.h"
#include "main/headless/stateHash.h"
#include "platform/headless/headlessControl.h"
#include "scoreFolder.h"
#include "state/gameState.h"

namespace {

HashLog* benchLog = nullptr;

void logThisFrame(int32_t frame) {
  std::string line = benchLog->lineFor(frame);
  benchmark::DoNotOptimize(line.data());
}

// The real start-up with the built pictures, then the largest level in play.
bool startLevelEight(void (*framePresented)(int32_t)) {
  coreShutdown();
  headlessReset();
  resetGameState();
  headlessSetDataFolder(ZD_BUILD_DIR);
  headlessSetSaveFolder(benchScoreFolder());
  CoreOptions options;
  options.seed = 7;
  options.framePresented = framePresented;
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
  HashLog log;
  benchLog = &log;
  if (!startLevelEight(hashed ? logThisFrame : nullptr)) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    game.play.energy = kFullEnergy;
    while (const uint32_t wait = coreMsUntilFrameDue()) platformSleep(wait);
    coreRunFrame();
  }
  coreShutdown();
  benchLog = nullptr;
}
BENCHMARK(HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
