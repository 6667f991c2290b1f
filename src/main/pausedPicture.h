// The picture a paused game shows, on the desktop and in the browser: the
// last picture at half brightness, "PAUSED" across its middle.
#pragma once

// Made from what display memory holds now (the last frame's picture).
void composePausedPicture();

// Through the display like any frame; the next frame draws over it.
void showPausedPicture();
