// The bar across the bottom of the screens, with its caption.
#pragma once

// menuBar at rows 197 to 219 and the caption at (captionX, 201).
void drawBottomBar(const char* caption, int captionX);
