/*
 * Declares the main menu's frame function and its selection and chase variables.
 */
#pragma once

#include <cstdint>

extern int32_t menuSelection;
extern int16_t chasePhase;
extern int16_t chasePos;
extern int16_t chaseDogFrame;

void menuFrame();
