// The desktop's own key codes, and the keyboard turned into key messages:
// the game keys as the settings bind them, the window's own keys, and, while
// a name is being typed, characters.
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

constexpr uint32_t kDeleteCharacter = 8;

// The game keys each physical key went down as, so that it comes up as the
// same ones whatever changed meanwhile (the name screen, a pause).
uint8_t sentAs[SDL_NUM_SCANCODES];
// How many physical keys hold each game key: two keys bound to one game key
// let go of it only when both are up.
int holders[kDesktopKeyCount];
bool textEntry = false;

uint8_t bit(int key) { return static_cast<uint8_t>(1u << key); }

// A key bound by name or by its place.
uint8_t boundKeys(const SDL_Keysym& keysym) {
  const SDL_Keycode place = SDL_SCANCODE_TO_KEYCODE(keysym.scancode);
  uint8_t keys = 0;
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    for (SDL_Keycode bound : desktopSettings().keys[key]) {
      if (bound != 0 && (bound == keysym.sym || bound == place)) keys |= bit(key);
    }
  }
  return keys;
}

bool typesCharacter(SDL_Keycode sym) { return sym >= 32 && sym < 127; }

// On the name screen: Enter files the name (Button A), Tab types the
// highlighted key (Start), the keys that type characters type them.
uint8_t typingKeys(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return bit(KeyA);
  if (sym == SDLK_TAB) return bit(KeyStart);
  if (typesCharacter(sym)) return 0;
  return boundKeys(keysym);
}

// Alt+Enter and F11 belong to the window, down and up alike.
bool isFullscreenShortcut(const SDL_Keysym& keysym) {
  if (keysym.sym == SDLK_F11) return true;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  return enter && (keysym.mod & KMOD_ALT) != 0;
}

// P and M type on the name screen; F11 and F12 never do.
bool handleWindowKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  const bool down = event.type == SDL_KEYDOWN && event.repeat == 0;
  if (isFullscreenShortcut(event.keysym)) {
    if (down) toggleFullscreen();
    return true;
  }
  if (sym == SDLK_F12) {
    if (down) saveScreenshot();
    return true;
  }
  if (textEntry || (sym != SDLK_p && sym != SDLK_m)) return false;
  if (down && sym == SDLK_p) reportDesktopEvent(DesktopEvent::PauseKey);
  if (down && sym == SDLK_m) toggleMute();
  return true;
}

void sendKeys(bool down, uint8_t keys) {
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    if ((keys & bit(key)) != 0) queueKey(down, static_cast<DesktopKey>(key));
  }
}

void holdKeys(uint8_t keys) {
  for (int key = 0; key < kDesktopKeyCount; ++key) holders[key] += (keys & bit(key)) != 0;
}

// The game keys no other physical key still holds.
uint8_t letGoOf(uint8_t keys) {
  uint8_t released = 0;
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    if ((keys & bit(key)) == 0 || holders[key] == 0) continue;
    if (--holders[key] == 0) released |= bit(key);
  }
  return released;
}

}  // namespace

uint16_t desktopKeyCode(DesktopKey key) { return kKeyCodes[key]; }

void platformDefaultKeys(uint16_t codes[8]) {
  for (int i = 0; i < kDesktopKeyCount; ++i) codes[i] = kKeyCodes[i];
}

// A held key's repeats arrive as further key-downs, as the phone's did. While
// paused only releases go through, so nothing pressed then acts afterwards.
void handleKeyboardEvent(const SDL_KeyboardEvent& event) {
  const SDL_Scancode code = event.keysym.scancode;
  if (code < 0 || code >= SDL_NUM_SCANCODES) return;
  if (event.type == SDL_KEYUP) {
    sendKeys(false, letGoOf(sentAs[code]));
    sentAs[code] = 0;
    return;
  }
  if (handleWindowKey(event) || gameHeld()) return;
  if (textEntry && event.keysym.sym == SDLK_BACKSPACE) {
    queueMessage(MessageKind::Character, kDeleteCharacter);
    return;
  }
  if (event.repeat == 0 || sentAs[code] == 0) {
    letGoOf(sentAs[code]);  // a key-down without its key-up (focus came back) holds afresh
    sentAs[code] = textEntry ? typingKeys(event.keysym) : boundKeys(event.keysym);
    holdKeys(sentAs[code]);
  }
  sendKeys(true, sentAs[code]);
}

void platformTextEntry(bool on) {
  if (on == textEntry) return;
  textEntry = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Only plain ASCII reaches the game, which ignores what its keyboard lacks.
void handleTextEvent(const SDL_TextInputEvent& event) {
  if (!textEntry || gameHeld()) return;
  for (const char* c = event.text; *c != '\0'; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte >= 32 && byte < 127) queueMessage(MessageKind::Character, byte);
  }
}
