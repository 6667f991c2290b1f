// Every allocation of the bench program is counted, so a benchmark can show
// that the game allocates nothing while it runs.
#pragma once

#include <benchmark/benchmark.h>

long allocationsSoFar();

// Reports, as the counter "allocsPerCall", the allocations per iteration since
// `before` (a value of allocationsSoFar taken before the timed loop).
void reportAllocations(benchmark::State& state, long before);
