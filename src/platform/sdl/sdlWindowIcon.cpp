/*
 * Decodes a PNG from the data folder to RGBA with libpng's simplified API, wraps the pixels in an
 * SDL surface and hands that to the window; a failure on the way returns early and leaves the icon
 * unset.
 */
#include "platform/sdl/sdlWindowIcon.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/desktopControl.h"

void setWindowIcon(SDL_Window* window) {
  const std::string path = desktopPaths().dataFolder + "icons/zelbydog-48.png";
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (image.width > 512 || image.height > 512 ||
      !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  // The surface only borrows the vector's pixels, so it goes before they do.
  SDL_FreeSurface(icon);
}
