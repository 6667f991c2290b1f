#pragma once

#include "state/gameState.h"

#include <cstdint>

void menuFrame();
// Between frames: builds the level PLAY GAME would start next frame; true when it worked.
bool menuIdle();
