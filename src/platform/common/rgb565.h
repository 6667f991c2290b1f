// RGB565 pixels widened to 8 bits a channel, the same way for every picture
// file the game writes: each channel's high bits repeated into its low ones.
#pragma once

#include <cstdint>

inline void widenRgb565(uint16_t pixel, uint8_t rgb[3]) {
  const unsigned r5 = (pixel >> 11) & 0x1F;
  const unsigned g6 = (pixel >> 5) & 0x3F;
  const unsigned b5 = pixel & 0x1F;
  rgb[0] = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
  rgb[1] = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
  rgb[2] = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
}
