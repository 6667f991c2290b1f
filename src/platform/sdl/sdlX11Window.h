// The X display and window under an SDL window, for the few things SDL does
// not do for us on X.
#pragma once

#ifdef ZD_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// Empty (no display) when the window is not on X.
inline X11Window x11WindowOf(SDL_Window* sdlWindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}
#endif
