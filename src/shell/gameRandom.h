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

// draw % count for a count of 1 to 4: every answer is worked out with its
// divisor known to the compiler and the one wanted picked, so that neither a
// division nor a branch on the count (which follows no pattern) is paid.
inline int drawAmongFour(int32_t draw, int count) {
  const int answers[5] = {0, 0, draw % 2, draw % 3, draw % 4};
  return static_cast<unsigned>(count) <= 4u ? answers[count] : draw % count;
}
