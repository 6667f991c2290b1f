#pragma once

#include "state/gameState.h"

#include <cstdint>

void selectLevelFrame();
// Between frames: builds the levels the next frame may start; true when it worked.
bool selectLevelIdle();
// Start-up: draws the picture for every line and keeps it, so that no visit
// or band move draws one. Leaves the frame drawn over.
void prepareLevelSelectPictures();
