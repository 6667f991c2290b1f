// The reader of the game's colour-mapped TGA images.
#pragma once

#include <cstdint>

// RGB565 of a colour-map entry, by truncation.
uint16_t convertMapEntry(uint8_t blue, uint8_t green, uint8_t red);

// Reads the width x height image at path into pixels (top row first). False
// when the file cannot be opened or closed; pixels are then untouched.
bool loadTga(const char* path, int width, int height, uint16_t* pixels);
