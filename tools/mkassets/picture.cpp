// Small picture operations shared by every composer.
#include "picture.h"

// Copies, fills and blends pixels in plain integer arithmetic, and reads hex colours. Drawing onto
// a target is clipped pixel by pixel, so a position may lie partly or wholly outside it.
Picture mirrored(const Picture& source) {
  Picture out(source.width, source.height);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) out.at(x, y) = source.at(source.width - 1 - x, y);
  return out;
}

void paste(Picture& target, const Picture& source, int x, int y, bool keyed) {
  for (int r = 0; r < source.height; ++r)
    for (int c = 0; c < source.width; ++c) {
      Rgb p = source.at(c, r);
      if (keyed && p == kKey) continue;
      if (target.inside(x + c, y + r)) target.at(x + c, y + r) = p;
    }
}

void fillRect(Picture& target, int x, int y, int w, int h, Rgb colour) {
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c)
      if (target.inside(c, r)) target.at(c, r) = colour;
}

Rgb mix(Rgb a, Rgb b, int t) {
  // The weights add up to 256 and the 128 rounds to nearest: from 0 to 255 at t = 128 gives (32640
  // + 128) / 256 = 128.
  auto m = [t](int p, int q) { return uint8_t((p * (256 - t) + q * t + 128) / 256); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

bool parseHex(const std::string& text, Rgb& out) {
  if (text.size() != 6) return false;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9')
      v[i] = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      v[i] = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      v[i] = ch - 'A' + 10;
    else
      return false;
  }
  // Written only once all six digits are valid, so a failed parse leaves out as it was.
  out = Rgb{uint8_t(v[0] * 16 + v[1]), uint8_t(v[2] * 16 + v[3]), uint8_t(v[4] * 16 + v[5])};
  return true;
}
