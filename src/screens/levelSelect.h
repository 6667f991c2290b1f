/*
 * Declares the level select's frame function, which draws before it reads keys.
 */
#pragma once

#include "state/gameState.h"

#include <cstdint>

void selectLevelFrame();
