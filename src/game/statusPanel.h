// The panel under the play area: energy, bones, poison and score.
#pragma once

// Play step 11, last in every play frame: frame rows 176 to 219.
void drawStatusPanel();

// Between frames, while a screen waits for the key that starts a level: the
// panel of that level's first frame (the score as it is, no bone found and no
// poison carried) is drawn and kept. True when it drew.
bool prepareStatusPanelOfNewLevel();

// Start-up, once the pictures are loaded: the panel's captions, drawn and kept.
void prepareStatusPanel();
