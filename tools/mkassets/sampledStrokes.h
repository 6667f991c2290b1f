// Thickens the strokes of a big-font glyph where the game's narrow and short
// cell sizes would sample them away.
#pragma once

#include "fontRaster.h"

// The ink box that the glyph keeps to; a stroke only grows inside it.
struct InkBox {
  int left, top, right, bottom;  // inclusive
};

// The 12 x 16 cells drop glyph columns 3, 7 and 11 (14 x 16 drops 7), and the
// 16-high cells drop glyph rows 4, 9 and 14. A stroke one pixel thick on such a
// line vanishes there, and one three thick centred on it keeps only its dark
// rim, so the letter looks notched. Both grow by a pixel, to the side where the
// neighbouring lines carry on the stroke.
void keepStrokesThroughDroppedLines(Mask& glyph, const InkBox& box);

// Fills one-pixel dents in a contour (an empty pixel with ink left, right and
// above or below): the rim would mark them as dark notches in a stroke.
void fillDents(Mask& glyph);
