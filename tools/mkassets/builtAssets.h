// Everything the tool has made, by the names the game loads them under.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "picture.h"

struct BuiltAssets {
  std::map<std::string, Picture> images;  // "dogLeft1" .. "backdrop1", "font"
  std::vector<std::string> order;         // image names in catalogue order
  std::vector<uint8_t> smallFont;         // 4096 bytes
};

// The named image; fails loudly when there is none.
const Picture& builtImage(const BuiltAssets& built, const std::string& name);
