// Pictures of the headless display.
#pragma once

#include <cstdint>
#include <string>

// The display as presented, read back through the display's own pitches.
void readPresentedFrame(uint16_t pixels[176 * 220]);
// Display memory itself when it holds the picture in frame order (the usual
// pitches), else null.
const uint8_t* presentedFrameInPlace();

// Writes the presented display as an 8-bit RGB PNG. False with a message on failure.
bool writeScreenshot(const std::string& path, std::string* error);
