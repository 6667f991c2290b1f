/*
 * Declares the level-complete screen's frame function and its bobbing angle.
 */
#pragma once

#include <cstdint>

extern int16_t bobAngle;

void wellDoneFrame();
