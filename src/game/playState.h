// The game in progress: PlayState, the spiders, and the operations that set up
// a new game and each level.
#pragma once

#include "state/gameState.h"

#include <cstdint>

constexpr int16_t kFullEnergy = 135;

void startNewGame();
void startLevel();
// While a screen waits for the key that starts `level`: a part of it is built
// on grids of its own, so that startLevel, if nothing it draws from has
// changed, only copies it.
void buildLevelAhead(int level);
// Start-up: writes what levels are built on once, so no frame takes its pages.
void prepareLevelBuilding();
