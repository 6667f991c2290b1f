#pragma once

#include "state/gameState.h"

#include <cstdint>

void menuFrame();
// Start-up: draws and keeps the picture under the chase for every item, so
// that no menu frame draws it. Leaves the frame drawn over.
void prepareMenuPictures();
