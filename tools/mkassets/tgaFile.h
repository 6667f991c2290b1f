// The game's image file: 8-bit colour-mapped TGA, 256 x 24-bit map, origin lower left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// The whole file. Map entries in order of first use from the top-left; unused
// entries are black. Fails loudly above 256 colours.
std::vector<uint8_t> encodeTga(const Picture& picture, const std::string& name);
