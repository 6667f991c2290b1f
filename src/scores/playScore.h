// The one way the score of the game in play grows.
#pragma once

#include <cstdint>

#include "state/gameState.h"

// Deviation [score-ceiling]: stops at the largest 16-bit score so a long game never wraps negative.
inline void addScore(int points) {
  const int sum = game.play.score + points;
  game.play.score = static_cast<int16_t>(sum > kLargestScore ? kLargestScore : sum);
}
