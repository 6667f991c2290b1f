// Pausing the desktop game: between frames the host asks whether anything
// wants a pause (the pause key, a minimised or hidden window, a lost focus
// when the settings say so) and, if so, holds the game there, showing the last
// picture dimmed with "PAUSED" across it. No frame runs meanwhile, so the game
// never notices; afterwards the pacing rule simply finds a late frame.
#pragma once

// Takes what the window reported since the last call; true when a pause is wanted.
bool pauseWanted();

// Shows the paused picture and waits until nothing wants the pause any more,
// or the player closes the window (the next frame's drain then ends the game).
void holdPause();
