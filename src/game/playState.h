// The game in progress: PlayState, the spiders, and the operations that set up
// a new game and each level.
#pragma once

#include "state/gameState.h"

#include <cstdint>

constexpr int16_t kFullEnergy = 135;
constexpr int16_t kBonesPerLevel = 6;

void startNewGame();
void startLevel();
// Start-up: writes what levels are built on once, so no frame takes its pages.
void prepareLevelBuilding();
