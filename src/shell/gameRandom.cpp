/*
 * Draws 15-bit numbers by stepping a 32-bit state, the game's own or the caller's, unless a
 * replacement source is set.
 */
#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {
RandomSource randomSource = nullptr;
}  // namespace

void seedGameRandom(uint32_t seed) { game.randomState = seed; }

int32_t gameRandom() { return gameRandomFrom(&game.randomState); }

uint32_t nextRandomState(uint32_t state) { return state * 214013u + 2531011u; }

int32_t gameRandomFrom(uint32_t* state) {
  // A replacement leaves *state unmoved.
  if (randomSource != nullptr) return randomSource();
  *state = nextRandomState(*state);
  // From state 0 the next is 2531011, which draws 38.
  return static_cast<int32_t>((*state >> 16) & 0x7FFF);
}

bool gameRandomIsReplaced() { return randomSource != nullptr; }

void setRandomSource(RandomSource source) { randomSource = source; }
