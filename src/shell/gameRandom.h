// The game's one pseudo-random generator, the same on every backend and
// compiler: values 0 to 32767, seeded once at start-up.
#pragma once

#include <cstdint>

void seedGameRandom(uint32_t seed);
int32_t gameRandom();
// The same generator on a state of the caller's: a level built ahead draws
// the numbers the game's own would, without moving it.
int32_t gameRandomFrom(uint32_t* state);
// The game's own generator's state after one more number, whatever source is in use.
uint32_t nextRandomState(uint32_t state);

// Tests may replace the generator (for instance by one that always returns 0);
// null restores the game's own.
using RandomSource = int32_t (*)();
void setRandomSource(RandomSource source);
bool gameRandomIsReplaced();

// draw % count for a count of 1 to 4, each divisor known to the compiler: a
// choice among a cell's neighbours without a division.
inline int drawAmongFour(int32_t draw, int count) {
  switch (count) {
    case 1: return 0;
    case 2: return draw % 2;
    case 3: return draw % 3;
    default: return draw % 4;
  }
}
