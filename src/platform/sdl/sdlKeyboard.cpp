// The desktop's own key codes, and the keyboard turned into key messages.
#include "platform/sdl/sdlBackend.h"

namespace {

// Any eight distinct codes do; these are unlike any key index on purpose.
constexpr uint16_t kKeyCodes[kDesktopKeyCount] = {
    0x0141,  // Up
    0x0142,  // Down
    0x0144,  // Left
    0x0143,  // Right
    0x0161,  // ButtonA
    0x0162,  // ButtonB
    0x0163,  // ButtonC
    0x010D,  // Start
};

// The game key of a keyboard key; false for keys the game does not use.
bool keyOfKeyboard(SDL_Keycode sym, DesktopKey* key) {
  switch (sym) {
    case SDLK_UP: *key = KeyUp; return true;
    case SDLK_DOWN: *key = KeyDown; return true;
    case SDLK_LEFT: *key = KeyLeft; return true;
    case SDLK_RIGHT: *key = KeyRight; return true;
    case SDLK_z: *key = KeyA; return true;
    case SDLK_x:
    case SDLK_ESCAPE: *key = KeyB; return true;
    case SDLK_c: *key = KeyC; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: *key = KeyStart; return true;
    default: return false;
  }
}

// Alt+Enter and F11 belong to the window, down and up alike.
bool isFullscreenShortcut(const SDL_Keysym& keysym) {
  if (keysym.sym == SDLK_F11) return true;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  return enter && (keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

uint16_t desktopKeyCode(DesktopKey key) { return kKeyCodes[key]; }

void platformDefaultKeys(uint16_t codes[8]) {
  for (int i = 0; i < kDesktopKeyCount; ++i) codes[i] = kKeyCodes[i];
}

// A held key's repeats arrive as further key-downs, as the phone's did.
void handleKeyboardEvent(const SDL_KeyboardEvent& event) {
  const bool down = event.type == SDL_KEYDOWN;
  if (isFullscreenShortcut(event.keysym)) {
    if (down && event.repeat == 0) toggleFullscreen();
    return;
  }
  DesktopKey key;
  if (keyOfKeyboard(event.keysym.sym, &key)) queueKey(down, key);
}
