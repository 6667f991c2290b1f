/*
 * Turns a live X window or a PNG file into the same tightly packed RGB bytes, so that a test can
 * compare the two pixel by pixel. Both readers return an empty picture on failure and fill in the
 * size only once the pixels can be had.
 */
#include "xScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstring>

namespace {

// The channel a mask picks, scaled to 8 bits.
unsigned char channel(unsigned long pixel, unsigned long mask) {
  // Without this the search for the lowest set bit would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // The field's largest value, for a mask of adjoining bits: 0xF800 gives shift 11 and top 31, so
  // a field of 16 becomes 16 * 255 / 31 = 131.
  const unsigned long top = mask >> shift;
  return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

RgbPicture captureWindow(const std::string& display, unsigned long window) {
  RgbPicture picture;
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return picture;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection, window, &attributes) != 0) {
    XImage* image = XGetImage(connection, window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
      picture.width = attributes.width;
      picture.height = attributes.height;
      picture.rgb.reserve(static_cast<size_t>(picture.width) * picture.height * 3);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const unsigned long pixel = XGetPixel(image, x, y);
          picture.rgb.push_back(channel(pixel, image->red_mask));
          picture.rgb.push_back(channel(pixel, image->green_mask));
          picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(connection);
  return picture;
}

RgbPicture readPngPicture(const std::string& path) {
  RgbPicture picture;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 352 x 440 takes
  // 464640 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb = std::move(rgb);
  return picture;
}
