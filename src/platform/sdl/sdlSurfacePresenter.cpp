// Presenting without a GPU: where SDL's renderer would run OpenGL on the CPU
// (llvmpipe and the like) or is SDL's own software renderer, the picture goes
// straight to the window's surface, scaled by whole steps and letterboxed here.
#include <cstring>

#include "platform/common/rgb565.h"
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's GL_RENDERER
const char* const kCpuRasterisers[] = {"llvmpipe", "softpipe", "swrast"};

// Display pixels in the surface's own format, for 32-bit surfaces.
uint32_t colourOf[1 << 16];
Uint32 tableFormat = SDL_PIXELFORMAT_UNKNOWN;
// The surface of the last present: a new one (or a new size) has its bars cleared.
SDL_Surface* lastSurface = nullptr;
int lastWidth = 0;
int lastHeight = 0;
// The display memory as an SDL surface, for SDL's own blit where ours does not apply.
SDL_Surface* picture = nullptr;

void fillColourTable(const SDL_PixelFormat* format) {
  for (uint32_t pixel = 0; pixel < (1u << 16); ++pixel) {
    uint8_t rgb[3];
    widenRgb565(static_cast<uint16_t>(pixel), rgb);
    colourOf[pixel] = SDL_MapRGB(format, rgb[0], rgb[1], rgb[2]);
  }
  tableFormat = format->format;
}

// The whole scale at which the picture fits the surface (0: it does not).
int wholeScale(const SDL_Surface* surface) {
  const int byWidth = surface->w / kDisplayWidth;
  const int byHeight = surface->h / kDisplayHeight;
  return byWidth < byHeight ? byWidth : byHeight;
}

// Each display row widened and repeated `scale` times across, then copied
// down `scale` rows.
void drawScaled(const uint16_t* pixels, SDL_Surface* surface, int scale, int left, int top) {
  const int width = kDisplayWidth * scale;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int row = 0; row < kDisplayHeight; ++row) {
    auto* first = reinterpret_cast<uint32_t*>(base + (top + row * scale) * surface->pitch) + left;
    const uint16_t* source = pixels + row * kDisplayWidth;
    if (scale == 1) {
      // The most common window, without the repeat's inner loop.
      for (int column = 0; column < kDisplayWidth; ++column)
        first[column] = colourOf[source[column]];
    } else {
      for (int column = 0, x = 0; column < kDisplayWidth; ++column) {
        const uint32_t colour = colourOf[source[column]];
        for (int step = 0; step < scale; ++step) first[x++] = colour;
      }
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(base + (top + row * scale + copy) * surface->pitch + left * 4, first,
                  static_cast<size_t>(width) * 4);
    }
  }
}

// A window smaller than one picture (no window manager holds the minimum
// size) shows the whole picture shrunk, as the renderer does.
void drawShrunk(SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const double byWidth = static_cast<double>(surface->w) / kDisplayWidth;
  const double byHeight = static_cast<double>(surface->h) / kDisplayHeight;
  const double scale = byWidth < byHeight ? byWidth : byHeight;
  SDL_Rect fit{0, 0, static_cast<int>(kDisplayWidth * scale),
               static_cast<int>(kDisplayHeight * scale)};
  fit.x = (surface->w - fit.w) / 2;
  fit.y = (surface->h - fit.h) / 2;
  SDL_BlitScaled(picture, nullptr, surface, &fit);
}

void showSurface(SDL_Window* window, SDL_Surface* surface) {
  if (!showOnX11(surface)) SDL_UpdateWindowSurface(window);
}

}  // namespace

bool isCpuRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  for (const char* rasteriser : kCpuRasterisers) {
    if (std::strstr(reinterpret_cast<const char*>(name), rasteriser) != nullptr) return true;
  }
  return false;
}

bool openSurfacePresenter(SDL_Window* window, uint16_t* displayMemory) {
  // SDL would otherwise back the surface with a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window) == nullptr) return false;
  picture = SDL_CreateRGBSurfaceWithFormatFrom(displayMemory, kDisplayWidth, kDisplayHeight, 16,
                                               kDisplayWidth * 2, SDL_PIXELFORMAT_RGB565);
  lastSurface = nullptr;
  if (picture != nullptr) openX11Picture(window);
  return picture != nullptr;
}

void closeSurfacePresenter() {
  closeX11Picture();
  if (picture != nullptr) SDL_FreeSurface(picture);
  picture = nullptr;
  lastSurface = nullptr;
}

void presentOnSurface(SDL_Window* window, const uint16_t* pixels) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const int scale = wholeScale(surface);
  if (scale == 0 || surface->format->BytesPerPixel != 4) {
    drawShrunk(surface);
    showSurface(window, surface);
    lastSurface = nullptr;
    return;
  }
  if (surface->format->format != tableFormat) fillColourTable(surface->format);
  const bool sameLayout =
      surface == lastSurface && surface->w == lastWidth && surface->h == lastHeight;
  if (!sameLayout) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Rect shown{(surface->w - kDisplayWidth * scale) / 2,
                 (surface->h - kDisplayHeight * scale) / 2, kDisplayWidth * scale,
                 kDisplayHeight * scale};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  drawScaled(pixels, surface, scale, shown.x, shown.y);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The whole surface, bars too: an uncovered window needs them drawn again.
  showSurface(window, surface);
  lastSurface = surface;
  lastWidth = surface->w;
  lastHeight = surface->h;
}

int surfaceScale(SDL_Window* window) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  const int scale = surface != nullptr ? wholeScale(surface) : 1;
  return scale > 1 ? scale : 1;
}
