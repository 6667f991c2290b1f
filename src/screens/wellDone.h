#pragma once

#include "state/gameState.h"

#include <cstdint>

void wellDoneFrame();
// Between frames: builds the level the confirming key starts; true when it worked.
bool wellDoneIdle();
