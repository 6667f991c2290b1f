// The window's surface shown on X without waiting for the server. SDL's
// update ends each picture with a round trip (it waits until the server has
// read its shared memory): a second wake of the game every frame. A surface
// that fits the connection's send buffer goes as a plain XPutImage instead,
// its pixels copied into the request, and nothing is waited for. A bigger one
// (a large window) still goes SDL's way, where shared memory saves the copy.
#include "platform/sdl/sdlBackend.h"

#ifdef ZD_HAVE_X11
#include "platform/sdl/sdlX11Window.h"

#include <X11/Xutil.h>
#include <sys/socket.h>

namespace {

Display* display = nullptr;
Window window = 0;
GC gc = nullptr;
Visual* visual = nullptr;
int depth = 0;
long sendBuffer = 0;
// An image over the surface's own pixels, made again when the surface changes.
XImage* image = nullptr;

void dropImage() {
  if (image == nullptr) return;
  image->data = nullptr;  // the surface's pixels, not ours to free
  XDestroyImage(image);
  image = nullptr;
}

long connectionSendBuffer() {
  int bytes = 0;
  socklen_t size = sizeof bytes;
  if (getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_SNDBUF, &bytes, &size) != 0) return 0;
  return bytes;
}

// The image over `surface`, or null when X would take its pixels otherwise.
XImage* imageOver(SDL_Surface* surface) {
  if (image != nullptr && image->data == surface->pixels && image->width == surface->w &&
      image->height == surface->h && image->bytes_per_line == surface->pitch) {
    return image;
  }
  dropImage();
  image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                       static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                       static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return nullptr;
  // The pixels are in this machine's order; Xlib turns them round for a server of the other.
  image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  if (image->bits_per_pixel != 32) dropImage();
  return image;
}

}  // namespace

void openX11Picture(SDL_Window* sdlWindow) {
  const X11Window x11 = x11WindowOf(sdlWindow);
  if (x11.display == nullptr) return;
  display = x11.display;
  window = x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    display = nullptr;
    return;
  }
  visual = attributes.visual;
  depth = attributes.depth;
  sendBuffer = connectionSendBuffer();
  XGCValues values;
  values.graphics_exposures = False;
  gc = XCreateGC(display, window, GCGraphicsExposures, &values);
}

void closeX11Picture() {
  dropImage();
  if (gc != nullptr) XFreeGC(display, gc);
  gc = nullptr;
  display = nullptr;
}

bool showOnX11(SDL_Surface* surface) {
  if (gc == nullptr || surface->format->BytesPerPixel != 4) return false;
  // Room kept for the request's own bytes and the kernel's accounting.
  if (static_cast<long>(surface->pitch) * surface->h > sendBuffer / 4 * 3) return false;
  XImage* over = imageOver(surface);
  if (over == nullptr) return false;
  XPutImage(display, window, gc, over, 0, 0, 0, 0, static_cast<unsigned>(surface->w),
            static_cast<unsigned>(surface->h));
  XFlush(display);
  return true;
}

#else

void openX11Picture(SDL_Window*) {}
void closeX11Picture() {}
bool showOnX11(SDL_Surface*) { return false; }

#endif
