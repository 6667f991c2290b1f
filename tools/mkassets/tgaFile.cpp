// Writes pictures in the one TGA layout the game reads.
#include "tgaFile.h"

#include <map>

#include "failure.h"

namespace {

uint32_t packed(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<uint8_t> encodeTga(const Picture& picture, const std::string& name) {
  std::map<uint32_t, int> index;
  std::vector<Rgb> map;
  for (Rgb c : picture.pixels)
    if (index.emplace(packed(c), int(map.size())).second) map.push_back(c);
  if (map.size() > 256)
    fail(name + " has " + std::to_string(map.size()) + " colours; the file holds 256");

  std::vector<uint8_t> out;
  out.reserve(18 + 768 + picture.pixels.size());
  out.push_back(0);   // no image ID
  out.push_back(1);   // colour map present
  out.push_back(1);   // uncompressed, colour-mapped
  put16(out, 0);      // first map entry
  put16(out, 256);    // map length
  out.push_back(24);  // map entry bits
  put16(out, 0);      // x origin
  put16(out, 0);      // y origin
  put16(out, picture.width);
  put16(out, picture.height);
  out.push_back(8);  // bits per index
  out.push_back(0);  // origin lower left, no alpha
  for (int i = 0; i < 256; ++i) {
    Rgb c = i < int(map.size()) ? map[i] : Rgb{};
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
  }
  for (int y = picture.height - 1; y >= 0; --y)
    for (int x = 0; x < picture.width; ++x) out.push_back(uint8_t(index[packed(picture.at(x, y))]));
  return out;
}
