#pragma once

#include "state/gameState.h"

#include <cstdint>

void selectLevelFrame();
// Start-up: draws the picture for the line chosen now and keeps it, so that
// the first visit only copies it. Leaves the frame drawn over.
void prepareLevelSelectPicture();
