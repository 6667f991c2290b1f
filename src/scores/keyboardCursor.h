// The keyboard's cursor and the highlight that slides after it.
#pragma once

// Moves both offsets 4 pixels toward 0.
void stepHighlightSlide();
// Inverts the 16 x 20 highlight at the cursor's place plus the offsets.
void drawHighlight();
// True when the highlight stands on its key.
bool highlightAtRest();
// Left, Right, Up, Down in turn, each on what the ones before left; only at rest.
void moveKeyboardCursor();
