// The current screen, the quit flag and the frame function of every screen.
#pragma once

#include "state/gameState.h"

#include <cstdint>

// Calls the frame function of currentScreen.
void runCurrentScreen();

// "Play", "HighScores", ... as the enumerators are spelled.
const char* screenName(ScreenId id);
