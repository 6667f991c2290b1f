// Guards the colour key: a near-red that truncates to 0xF800 would punch holes.
#include "colourKey.h"

#include <cstdio>

#include "failure.h"

void checkColourKey(const Picture& picture, const std::string& name, KeyUse use) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      Rgb c = picture.at(x, y);
      if (toRgb565(c) != kKey565) continue;
      char where[96];
      std::snprintf(where, sizeof where, " at (%d, %d): #%02x%02x%02x", x, y, c.r, c.g, c.b);
      if (c != kKey) fail(name + where + " would turn transparent like the colour key");
      if (use == KeyUse::Opaque) fail(name + where + " is the colour key in an opaque picture");
    }
}
