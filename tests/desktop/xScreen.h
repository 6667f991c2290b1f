// Pictures for the desktop tests: a window as the X server shows it, and a
// PNG file of any size, both as 8-bit RGB.
#pragma once

#include <string>
#include <vector>

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // row-major triples; empty when unread
};

// The window's contents on the display (":N"), or an empty picture.
RgbPicture captureWindow(const std::string& display, unsigned long window);

RgbPicture readPngPicture(const std::string& path);
