/*
 * Steps a linear congruential generator held in game.randomState, unless a replacement source is
 * set.
 */
#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {
RandomSource randomSource = nullptr;
}  // namespace

void seedGameRandom(uint32_t seed) { game.randomState = seed; }

int32_t gameRandom() {
  if (randomSource != nullptr) return randomSource();
  game.randomState = game.randomState * 214013u + 2531011u;
  // Seed 1 gives state 2745024 and result 41.
  return static_cast<int32_t>((game.randomState >> 16) & 0x7FFF);
}

void setRandomSource(RandomSource source) { randomSource = source; }
