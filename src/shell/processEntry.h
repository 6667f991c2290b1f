// Process entry: the single running copy, the window, the game, the window's end.
#pragma once

// Returns the process exit code (always 0, as the game always did).
int gameMain();

// The single-instance check: true when this copy should run the game; false
// when it must end (another copy was brought to the front, or no lock).
bool claimSingleInstance();
