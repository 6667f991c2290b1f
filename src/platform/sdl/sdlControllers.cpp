// Game controllers, plugged in and out at any time: d-pad, left stick and
// buttons turned into the same key messages as the keyboard's.
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr int kMostPads = 4;
// The stick counts as pushed beyond half way and let go inside 0.3 of the
// way, so a stick resting near the threshold does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickLetGo = 9830;

struct Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  int8_t stick[2];                    // x, y: -1, 0 or +1
  uint8_t holders[kDesktopKeyCount];  // buttons and stick directions holding each key
};

Pad pads[kMostPads];
bool subsystemOpen = false;

Pad* padOf(SDL_JoystickID id) {
  for (Pad& pad : pads) {
    if (pad.controller != nullptr && pad.id == id) return &pad;
  }
  return nullptr;
}

// Every press is a key-down; the key goes up when nothing holds it any more.
void press(Pad& pad, DesktopKey key) {
  ++pad.holders[key];
  queueKey(true, key);
}

void letGo(Pad& pad, DesktopKey key) {
  if (pad.holders[key] == 0) return;
  if (--pad.holders[key] == 0) queueKey(false, key);
}

// The game keys the settings bind to a button.
uint8_t keysOfButton(Uint8 button) {
  uint8_t keys = 0;
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    for (int bound : desktopSettings().padButtons[key]) {
      if (bound == button) keys |= static_cast<uint8_t>(1u << key);
    }
  }
  return keys;
}

// -1, 0 or +1 for an axis value, leaning towards the direction already held.
int8_t stickDirection(int8_t held, Sint16 value) {
  if (value >= kStickPress) return 1;
  if (value <= -kStickPress) return -1;
  if (held > 0 && value > kStickLetGo) return 1;
  if (held < 0 && value < -kStickLetGo) return -1;
  return 0;
}

void moveStick(Pad& pad, int axis, Sint16 value) {
  const DesktopKey negative = axis == 0 ? KeyLeft : KeyUp;
  const DesktopKey positive = axis == 0 ? KeyRight : KeyDown;
  const int8_t before = pad.stick[axis];
  const int8_t after = stickDirection(before, value);
  if (after == before) return;
  pad.stick[axis] = after;
  if (before != 0) letGo(pad, before < 0 ? negative : positive);
  if (after != 0) press(pad, after < 0 ? negative : positive);
}

void addPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (padOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
  for (Pad& pad : pads) {
    if (pad.controller != nullptr) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    pad = Pad{};
    pad.controller = controller;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    return;
  }
}

// A pad pulled out while keys were held lets go of them.
void removePad(Pad& pad) {
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    if (pad.holders[key] != 0) queueKey(false, static_cast<DesktopKey>(key));
  }
  SDL_GameControllerClose(pad.controller);
  pad = Pad{};
}

// Guide pauses and goes on; while paused a press does nothing, a release
// still lets go.
void handleButton(const SDL_ControllerButtonEvent& event) {
  Pad* pad = padOf(event.which);
  if (pad == nullptr) return;
  const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
  if (event.button == SDL_CONTROLLER_BUTTON_GUIDE) {
    if (down) reportDesktopEvent(DesktopEvent::PauseKey);
    return;
  }
  const uint8_t keys = keysOfButton(event.button);
  for (int key = 0; key < kDesktopKeyCount; ++key) {
    if ((keys & (1u << key)) == 0) continue;
    if (!down) {
      letGo(*pad, static_cast<DesktopKey>(key));
    } else if (!gameHeld()) {
      press(*pad, static_cast<DesktopKey>(key));
    }
  }
}

void handleAxis(const SDL_ControllerAxisEvent& event) {
  Pad* pad = padOf(event.which);
  if (pad == nullptr) return;
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) moveStick(*pad, 0, event.value);
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) moveStick(*pad, 1, event.value);
}

}  // namespace

// Pads already plugged in announce themselves as added once this is open.
void openControllerSubsystem() {
  if (subsystemOpen) return;
  subsystemOpen = acquireSdlSubsystem(SDL_INIT_GAMECONTROLLER);
}

void closeControllerSubsystem() {
  if (!subsystemOpen) return;
  for (Pad& pad : pads) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    pad = Pad{};
  }
  releaseSdlSubsystem(SDL_INIT_GAMECONTROLLER);
  subsystemOpen = false;
}

void handleControllerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: addPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad* pad = padOf(event.cdevice.which)) removePad(*pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handleButton(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: handleAxis(event.caxis); break;
    default: break;
  }
}
