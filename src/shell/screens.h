// The current screen, the quit flag and the frame function of every screen.
#pragma once

#include <cstdint>

enum class ScreenId : int8_t { Play, HighScores, Menu, NewHighScore, Help, SelectLevel, WellDone };
constexpr int kScreenCount = 7;

extern ScreenId currentScreen;
extern int8_t quitRequested;

// Calls the frame function of currentScreen.
void runCurrentScreen();

// "Play", "HighScores", ... as the enumerators are spelled.
const char* screenName(ScreenId id);
