// The colours the front-end screens write their text in (RGB565).
#pragma once

#include <cstdint>

constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kWhite = 0xFFFF;
