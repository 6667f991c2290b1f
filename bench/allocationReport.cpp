/*
 * Turns the growth of the allocation count into an average per iteration.
 */
#include "allocationReport.h"

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocsPerCall"] = benchmark::Counter(
      static_cast<double>(allocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
