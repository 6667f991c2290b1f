// The one PNG writer: an RGB565 picture of the display, widened to 8-bit RGB,
// each pixel drawn as a `scale` x `scale` block.
#pragma once

#include <cstdint>
#include <string>

// `pixels` holds the display's 176 x 220 pixels in picture order. False, with
// libpng's reason in `error`, when the file cannot be written.
bool writeDisplayPng(const std::string& path, const uint16_t* pixels, int scale, std::string* error);
