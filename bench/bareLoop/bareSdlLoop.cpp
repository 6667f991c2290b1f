// A bare SDL loop to hold the desktop game's CPU against: a window at a whole
// scale of the game's 176 x 220 picture, a new RGB565 picture every 31 ms,
// shown through a streaming texture of SDL's renderer (OpenGL where SDL has
// it) or, with --surface, written onto the window's surface by SDL's blit.
//   zelbydog-bare-loop [--scale N] [--seconds S] [--surface]
// Prints "first frame" once the first picture is shown, then the renderer and
// the CPU the process took (all its threads).
#include <SDL.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 176;
constexpr int kHeight = 220;
constexpr Uint32 kFrameMs = 31;

struct Options {
  int scale = 1;
  int seconds = 20;
  bool surface = false;
};

bool readOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--surface") == 0) {
      options->surface = true;
    } else if (i + 1 < argc && std::strcmp(argv[i], "--scale") == 0) {
      options->scale = std::atoi(argv[++i]);
    } else if (i + 1 < argc && std::strcmp(argv[i], "--seconds") == 0) {
      options->seconds = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return options->scale >= 1 && options->scale <= 16 && options->seconds >= 1;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A picture that changes every frame, as a game's does.
void paint(std::vector<uint16_t>& pixels, int frame) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      pixels[y * kWidth + x] = static_cast<uint16_t>((x + frame) ^ (y * 33));
  }
}

// Events taken, the frame's time waited out.
bool pumpAndWait(Uint32 frameStart) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
  }
  const Uint32 spent = SDL_GetTicks() - frameStart;
  if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!readOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: zelbydog-bare-loop [--scale N] [--seconds S] [--surface]\n");
    return 2;
  }
  if (options.surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zelbydog-bare-loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * options.scale, kHeight * options.scale, 0);
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (!options.surface) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
  }
  if (window == nullptr || (!options.surface && texture == nullptr)) {
    std::fprintf(stderr, "zelbydog-bare-loop: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint16_t> pixels(kWidth * kHeight);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 16,
                                                            kWidth * 2, SDL_PIXELFORMAT_RGB565);
  const double began = cpuSeconds();
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(options.seconds) * 1000;
  for (int frame = 0; SDL_GetTicks() < end; ++frame) {
    const Uint32 frameStart = SDL_GetTicks();
    paint(pixels, frame);
    if (options.surface) {
      SDL_BlitScaled(picture, nullptr, SDL_GetWindowSurface(window), nullptr);
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 2);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    // The mark ./dev desktop-figures times the start-up by.
    if (frame == 0) {
      std::printf("first frame\n");
      std::fflush(stdout);
    }
    if (!pumpAndWait(frameStart)) break;
  }
  SDL_RendererInfo info{};
  if (renderer != nullptr) SDL_GetRendererInfo(renderer, &info);
  std::printf("bare loop: %s, scale %d, %d s: %.2f s of CPU\n",
              options.surface ? "window surface" : info.name, options.scale, options.seconds,
              cpuSeconds() - began);
  SDL_FreeSurface(picture);
  SDL_Quit();
  return 0;
}
