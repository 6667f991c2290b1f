// A window destroyed from outside (a tool or a window manager destroying it
// rather than asking it to close): X then reports every drawing call on it as
// an error, and Xlib's default handler ends the program. Such errors on our
// window, and the window's DestroyNotify, end the game as a close does.
#include "platform/sdl/sdlBackend.h"

#ifdef ZD_HAVE_X11
#include "platform/sdl/sdlX11Window.h"

namespace {

Display* display = nullptr;
Window ours = 0;
bool gone = false;
XErrorHandler previousHandler = nullptr;

int onXError(Display* from, XErrorEvent* error) {
  if (ours != 0 && error->resourceid == ours) {
    gone = true;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(from, error) : 0;
}

}  // namespace

void watchForWindowGone(SDL_Window* window) {
  const X11Window x11 = x11WindowOf(window);
  if (x11.display == nullptr) return;
  display = x11.display;
  ours = x11.window;
  gone = false;
  if (previousHandler == nullptr) previousHandler = XSetErrorHandler(onXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool windowGone(const SDL_Event* event) {
  if (event != nullptr && event->type == SDL_SYSWMEVENT &&
      event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == ours) gone = true;
  }
  return gone;
}

// SDL puts its own handler back before it closes the display: the answer to
// destroying a window that is gone already is taken here, under ours.
void windowDestroyed() {
  if (display == nullptr) return;
  const XErrorHandler before = XSetErrorHandler(onXError);
  XSync(display, False);
  XSetErrorHandler(before);
  display = nullptr;
  ours = 0;
}

#else

void watchForWindowGone(SDL_Window*) {}
void windowDestroyed() {}
bool windowGone(const SDL_Event*) { return false; }

#endif
