#include "shell/gameRandom.h"

namespace {
uint32_t randomState = 0;
RandomSource randomSource = nullptr;
}  // namespace

void seedGameRandom(uint32_t seed) { randomState = seed; }

int32_t gameRandom() {
  if (randomSource != nullptr) return randomSource();
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

void setRandomSource(RandomSource source) { randomSource = source; }
