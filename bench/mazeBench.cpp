// Time of a maze and of a whole level, and proof that neither allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {
std::atomic<long> allocationCount{0};

// Runs `work` once per iteration and reports the allocations per call.
template <typename Work>
void timeCalls(benchmark::State& state, Work work) {
  seedGameRandom(12345);
  const long before = allocationCount.load();
  for (auto _ : state) {
    work();
    benchmark::DoNotOptimize(MazeGrid);
    benchmark::ClobberMemory();
  }
  state.counters["allocsPerCall"] = benchmark::Counter(
      static_cast<double>(allocationCount.load() - before), benchmark::Counter::kAvgIterations);
}

void MazeGenerate(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  timeCalls(state, [side] {
    play.mazeWidth = static_cast<int16_t>(side);
    play.mazeHeight = static_cast<int16_t>(side);
    generateMaze();
  });
}
BENCHMARK(MazeGenerate)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void LevelStart(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  timeCalls(state, [level] {
    play.level = static_cast<int16_t>(level);
    startLevel();
  });
}
BENCHMARK(LevelStart)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every allocation of the bench program is counted here. All of them stay out
// of line, so that the compiler does not set our malloc against its own delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
