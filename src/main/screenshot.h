// Pictures of the headless display.
#pragma once

#include <cstdint>
#include <string>

// The display as presented, read back through the display's own pitches.
void readPresentedFrame(uint16_t pixels[176 * 220]);

// RGB565 to 8 bits a channel by repeating the high bits.
void widenRgb565(uint16_t pixel, uint8_t rgb[3]);

// Writes the presented display as an 8-bit RGB PNG. False with a message on failure.
bool writeScreenshot(const std::string& path, std::string* error);
