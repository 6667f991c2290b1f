// The panel under the play area: energy, bones, poison and score.
#pragma once

// Play step 11, last in every play frame: frame rows 176 to 219.
void drawStatusPanel();
// Between frames: draws the panel the next play frame copies, when what it
// shows changed since the last (a new level); true when it drew. Moves nothing.
bool prepareStatusPanel();
