// The large pictures, composed from gradients, lettering and art pieces.
#pragma once

#include "fontRaster.h"
#include "picture.h"
#include "pixelArt.h"

// back1: 176 x 141, the title and a garden scene; rows 104 .. 140 are a plain
// lawn on which the menu runs the dog (rows 111 .. 126) and the spider (109 .. 126).
Picture makeMenuPicture(const ArtLibrary& art, FontFile* titleFont);

// panel1: 176 x 23, a bevelled bar that reads both plain and inverted.
Picture makeMenuBar();

// panel2: 176 x 44, the status panel with the energy bar at rows 2 .. 7,
// columns 74 .. 174, and room for labels, small tiles and the score.
Picture makeStatusPanel();

// backdrop1: 176 x 220, dark and quiet under white and yellow text.
Picture makeBackdrop(const ArtLibrary& art);
