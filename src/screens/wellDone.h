#pragma once

#include "state/gameState.h"

#include <cstdint>

void wellDoneFrame();
// Between frames: builds the level the confirming key starts; true when it worked.
bool wellDoneIdle();
// Start-up: the two lines' places at every angle of their swing, and the
// picture under them kept. Leaves the frame drawn over.
void prepareWellDone();
