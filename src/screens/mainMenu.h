#pragma once

#include "state/gameState.h"

#include <cstdint>

void menuFrame();
// Between frames: builds the level PLAY GAME would start next frame; true when it worked.
bool menuIdle();
// Start-up: draws and keeps the picture under the chase for every item, so
// that no menu frame draws it. Leaves the frame drawn over.
void prepareMenuPictures();
