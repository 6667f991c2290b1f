// Time of a maze and of a whole level, built at once or taken from a build made
// between frames, and proof that none allocates.
#include <benchmark/benchmark.h>

#include "allocationReport.h"
#include "game/levelAhead.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

// Runs `work` once per iteration and reports the allocations per call.
template <typename Work>
void timeCalls(benchmark::State& state, Work work) {
  seedGameRandom(12345);
  const long before = allocationsSoFar();
  for (auto _ : state) {
    work();
    benchmark::DoNotOptimize(game.MazeGrid);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}

void MazeGenerate(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  timeCalls(state, [side] {
    game.play.mazeWidth = static_cast<int16_t>(side);
    game.play.mazeHeight = static_cast<int16_t>(side);
    generateMaze();
  });
}
BENCHMARK(MazeGenerate)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void LevelStart(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  timeCalls(state, [level] {
    game.play.level = static_cast<int16_t>(level);
    startLevel();
  });
}
BENCHMARK(LevelStart)->Arg(8)->Unit(benchmark::kMicrosecond);

// What the frame that starts a level pays when the wait before it built the
// level: a copy of the grids. The building, between frames, is not timed.
void LevelStartBuiltAhead(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  seedGameRandom(12345);
  prepareLevelBuilding();
  const long before = allocationsSoFar();
  for (auto _ : state) {
    state.PauseTiming();
    const LevelToBuild wanted{level, game.randomState};
    buildLevelsAhead(&wanted, 1);
    game.play.level = static_cast<int16_t>(level);
    state.ResumeTiming();
    startLevel();
    benchmark::DoNotOptimize(game.MazeGrid);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(LevelStartBuiltAhead)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
