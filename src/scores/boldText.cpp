// Bold small text and scores.
#include "scores/boldText.h"

#include <cstdio>

#include "gfx/text.h"

// Both passes leave y alone, so strokes thicken sideways only.
void drawBoldSmallText(const char* text, int x, int y, uint16_t colour) {
  drawSmallText(text, x, y, colour);
  drawSmallText(text, x + 1, y, colour);
}

void drawBoldScore(int32_t score, int x, int y, uint16_t colour) {
  char text[16];
  // The longest int32_t, "-2147483648", takes 12 bytes with its NUL, so 16 always suffice.
  std::snprintf(text, sizeof text, "%d", static_cast<int>(score));
  drawBoldSmallText(text, x, y, colour);
}
