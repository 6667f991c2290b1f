// The game's colour conversion and the rule that only pure red is transparent.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/assetFiles.h"
#include "picture.h"

constexpr uint16_t kKey565 = 0xF800;

// RGB565 by truncation, as the game's image reader converts map entries.
inline uint16_t toRgb565(Rgb c) {
  return uint16_t(((c.r & 0xF8) << 8) | ((c.g & 0xFC) << 3) | (c.b >> 3));
}

// RGB565 widened back to 8 bits a channel the way screenshots show it.
inline Rgb fromRgb565(uint16_t p) {
  int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return Rgb{uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

// Fails loudly when a colour other than pure red would turn transparent in the
// game, or when a picture that must be opaque holds the key at all.
void checkColourKey(const Picture& picture, const std::string& name, KeyUse use);
