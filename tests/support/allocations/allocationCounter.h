// Every allocation of a program that links this is counted, so tests and
// benchmarks can show that the game allocates nothing while frames run.
#pragma once

long allocationsSoFar();
