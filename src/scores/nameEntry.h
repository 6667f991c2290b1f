/*
 * Each frame newHighScoreFrame draws the screen, then runs nameKeyboard for input.
 */
#pragma once

#include <cstdint>

extern int32_t keyColumn;
extern int32_t keyRow;
extern int32_t slideX;
extern int32_t slideY;
extern int32_t shiftOn;
extern int32_t capsOn;

void newHighScoreFrame();
void nameKeyboard();
