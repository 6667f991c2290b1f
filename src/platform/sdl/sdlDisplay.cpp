// The game window: display memory in RAM, drawn integer-scaled and
// letterboxed once per frame: uploaded to a texture with a GPU, straight onto
// the window's surface without one.
#include <cstdio>

#include "platform/common/displayLayout.h"
#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/sdlWindowIcon.h"

namespace {

// The window starts as large as fits within this share of the usable desktop.
constexpr double kComfortableShare = 0.9;
constexpr int kSmallestScale = 2;

uint16_t displayMemory[kDisplayWidth * kDisplayHeight];
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool onSurface = false;  // no renderer: the window's surface

int scaleThatFits(const SDL_Rect& area, double share) {
  const int byWidth = static_cast<int>(area.w * share) / kDisplayWidth;
  const int byHeight = static_cast<int>(area.h * share) / kDisplayHeight;
  return byWidth < byHeight ? byWidth : byHeight;
}

// The largest whole scale of the game's screen that fits the desktop
// comfortably, unless the settings name one; never one the screen cannot hold.
int startingScale() {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int asked = desktopSettings().windowScale;
  if (!known) return asked > 0 ? asked : kSmallestScale;
  const int whole = scaleThatFits(usable, 1.0);
  const int largest = whole > 1 ? whole : 1;
  if (asked == 0) {
    const int comfortable = scaleThatFits(usable, kComfortableShare);
    const int scale = comfortable > kSmallestScale ? comfortable : kSmallestScale;
    return scale < largest ? scale : largest;
  }
  if (asked <= largest) return asked;
  std::fprintf(stderr,
               "zelbydog: window-scale = %d does not fit the screen (%d x %d free); the window "
               "opens at %d\n",
               asked, usable.w, usable.h, largest);
  return largest;
}

// The game paces itself, so the renderer never waits for the vertical blank.
SDL_Renderer* createRenderer() {
  SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (made == nullptr) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return made;
}

bool prepareRenderer() {
  SDL_RenderSetLogicalSize(renderer, kDisplayWidth, kDisplayHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                              kDisplayWidth, kDisplayHeight);
  if (texture == nullptr) return false;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return true;
}

// OpenGL on the CPU wakes its rasteriser threads at every present and costs
// several times the game itself; the window's surface costs a copy.
bool chooseHowToDraw() {
  const DesktopRenderer choice = desktopSettings().renderer;
  if (choice != DesktopRenderer::Software) {
    renderer = createRenderer();
    if (renderer == nullptr) return false;
    if (choice == DesktopRenderer::Gpu || !isCpuRenderer(renderer)) return prepareRenderer();
    std::fputs("zelbydog: no GPU to draw with: drawing on the window directly\n", stdout);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  onSurface = openSurfacePresenter(window, displayMemory);
  if (onSurface) return true;
  renderer = createRenderer();
  return renderer != nullptr && prepareRenderer();
}

bool createScreen() {
  const int scale = startingScale();
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | (desktopSettings().fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Deviation [window-ordinary]: an ordinary resizable window; fullscreen covers the screen.
  window = SDL_CreateWindow("Zelby-Dog", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kDisplayWidth * scale, kDisplayHeight * scale, flags);
  if (window == nullptr) return false;
  setWindowIcon(window);
  if (!chooseHowToDraw()) return false;
  watchForWindowGone(window);
  // Only now: making the renderer may make the window anew, hints and all.
  SDL_SetWindowMinimumSize(window, kDisplayWidth, kDisplayHeight);
  return true;
}

void destroyScreen() {
  closeSurfacePresenter();
  onSurface = false;
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  windowDestroyed();
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

void reportNoWindow() {
  std::fprintf(stderr, "zelbydog: cannot open a window (%s): is there a display?%s\n",
               SDL_GetError(), noDisplayAdvice());
}

// Where no window manager holds the minimum size, a window smaller than one
// picture shows the whole picture shrunk rather than a cropped corner.
void fitScaling() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const bool roomForOne = width >= kDisplayWidth && height >= kDisplayHeight;
  SDL_RenderSetIntegerScale(renderer, roomForOne ? SDL_TRUE : SDL_FALSE);
}

void drawPicture(const uint16_t* pixels) {
  if (onSurface) {
    presentOnSurface(window, pixels);
    return;
  }
  fitScaling();
  SDL_UpdateTexture(texture, nullptr, pixels, kPlainYPitch);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

SDL_Window* desktopWindow() { return window; }

bool platformOpenDisplay() {
  if (window != nullptr) return true;
  const bool videoUp = acquireSdlSubsystem(SDL_INIT_VIDEO);
  // The window holds the video connection from here on.
  releaseDisplayCheck();
  if (!videoUp) {
    reportNoWindow();
    return false;
  }
  if (!createScreen()) {
    reportNoWindow();
    destroyScreen();
    releaseSdlSubsystem(SDL_INIT_VIDEO);
    return false;
  }
  // Keys arrive as key events only, until a name is to be typed.
  SDL_StopTextInput();
  checkKeyPlaces();
  openControllerSubsystem();
  clearMessageQueue();
  for (uint16_t& pixel : displayMemory) pixel = 0;
  return true;
}

void platformCloseDisplay() {
  if (window == nullptr) return;
  platformTextEntry(false);
  closeControllerSubsystem();
  destroyScreen();
  clearMessageQueue();
  releaseSdlSubsystem(SDL_INIT_VIDEO);
}

void platformDisplayPitches(int32_t* xPitch, int32_t* yPitch) {
  *xPitch = kPlainXPitch;
  *yPitch = kPlainYPitch;
}

uint8_t* platformBeginDraw() {
  if (window == nullptr) return nullptr;
  return reinterpret_cast<uint8_t*>(displayMemory);
}

void platformEndDraw() {
  if (window == nullptr) return;
  drawPicture(displayMemory);
}

const uint16_t* presentedPicture() { return displayMemory; }

int currentScale() {
  if (onSurface) return surfaceScale(window);
  if (renderer == nullptr) return 1;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const int byWidth = width / kDisplayWidth;
  const int byHeight = height / kDisplayHeight;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale > 1 ? scale : 1;
}

void toggleFullscreen() {
  if (window == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void raiseWindow() {
  if (window == nullptr) return;
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}
