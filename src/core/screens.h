// The current screen's frame function, and the screens' names.
#pragma once

#include "state/gameState.h"

#include <cstdint>

// Calls the frame function of currentScreen.
void runCurrentScreen();
// Between frames: what the current screen does with the time (levels it may
// start, built ahead); true when it did anything. It never moves the state.
bool useIdleTimeOfCurrentScreen();

// "Play", "HighScores", ... as the enumerators are spelled.
const char* screenName(ScreenId id);
