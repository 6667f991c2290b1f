#pragma once

#include "state/gameState.h"

#include <cstdint>

void selectLevelFrame();
// Between frames: builds the levels the next frame may start; true when it worked.
bool selectLevelIdle();
// Start-up: draws the picture for the line chosen now and keeps it, so that
// the first visit only copies it. Leaves the frame drawn over.
void prepareLevelSelectPicture();
