// Allocations per benchmark iteration, from the shared allocation counter.
#pragma once

#include <benchmark/benchmark.h>

#include "support/allocations/allocationCounter.h"

// Reports, as the counter "allocsPerCall", the allocations per iteration since
// `before` (a value of allocationsSoFar taken before the timed loop).
void reportAllocations(benchmark::State& state, long before);
