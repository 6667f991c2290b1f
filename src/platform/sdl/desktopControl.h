// What the desktop entry point may set and ask of the desktop backend before
// and around the game. No SDL here: src/main includes it.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/sdl/desktopPaths.h"

// The folders the game uses from now on. The save folder is made on first use.
void desktopUsePaths(const GamePaths& paths);
const GamePaths& desktopPaths();

// Opens SDL's video long enough to learn whether a window can be shown: a
// driver that shows nothing (offscreen, dummy) counts only when the player
// asked for it through SDL_VIDEODRIVER. False, after a message, otherwise.
bool desktopDisplayUsable();

// A fault the player must see: on stderr, and in a message box when a window
// can be shown.
void desktopReportFault(const std::string& title, const std::string& text);

// Reads zelbydog.conf (missing is fine) and applies it; each bad line gets a
// warning on stderr naming the file, the line and the problem.
void desktopLoadSettings(const std::string& path);
// The settings in effect, in the file's own format.
std::string desktopDescribeSettings();
