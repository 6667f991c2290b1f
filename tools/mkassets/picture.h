// RGB pictures as the tool composes them, before they become colour-mapped files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

// Pure red: the game skips it when drawing sprites, tiles and glyphs.
constexpr Rgb kKey{255, 0, 0};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row-major, top row first

  Picture() = default;
  Picture(int w, int h, Rgb fill = kKey) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Left-right mirror image.
Picture mirrored(const Picture& source);

// Copies source onto target at (x, y); key pixels of source are skipped when keyed.
void paste(Picture& target, const Picture& source, int x, int y, bool keyed = true);

// Fills a rectangle, clipped to the picture.
void fillRect(Picture& target, int x, int y, int w, int h, Rgb colour);

// Mixes a and b: t = 0 gives a, t = 256 gives b (integer, so every build agrees).
Rgb mix(Rgb a, Rgb b, int t);

// Parses "rrggbb"; false when it is not six hex digits.
bool parseHex(const std::string& text, Rgb& out);
