#pragma once

#include "state/gameState.h"

#include <cstdint>

void newHighScoreFrame();
// Between frames: draws the picture under the keyboard the next frame
// copies, when the score shown is new; true when it drew. Moves nothing.
bool newHighScoreIdle();
void nameKeyboard();
