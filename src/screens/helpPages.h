/*
 * Declares the help screen's frame function and its page number.
 */
#pragma once

#include <cstdint>

extern int16_t helpPage;

void helpFrame();
