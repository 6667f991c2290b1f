// The current screen's frame function, and the screens' names.
#pragma once

#include "state/gameState.h"

#include <cstdint>

// Calls the frame function of currentScreen.
void runCurrentScreen();

// "Play", "HighScores", ... as the enumerators are spelled.
const char* screenName(ScreenId id);
