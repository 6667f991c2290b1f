#pragma once

#include "state/gameState.h"

#include <cstdint>

void wellDoneFrame();
// Start-up: the two lines' places at every angle of their swing, and the
// picture under them kept. Leaves the frame drawn over.
void prepareWellDone();
