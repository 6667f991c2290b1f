#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {
RandomSource randomSource = nullptr;
}  // namespace

void seedGameRandom(uint32_t seed) { game.randomState = seed; }

int32_t gameRandom() { return gameRandomFrom(&game.randomState); }

int32_t gameRandomFrom(uint32_t* state) {
  if (randomSource != nullptr) return randomSource();
  *state = *state * 214013u + 2531011u;
  return static_cast<int32_t>((*state >> 16) & 0x7FFF);
}

bool gameRandomIsReplaced() { return randomSource != nullptr; }

void setRandomSource(RandomSource source) { randomSource = source; }
