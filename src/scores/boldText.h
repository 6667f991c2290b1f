// Small text made bold by drawing it twice, one pixel apart.
#pragma once

#include <cstdint>

// At (x, y), then at (x + 1, y).
void drawBoldSmallText(const char* text, int x, int y, uint16_t colour);
// A score with "%d", bold.
void drawBoldScore(int32_t score, int x, int y, uint16_t colour);
