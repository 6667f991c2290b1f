// What the desktop backend's files share with each other; the game sees only
// platform/platform.h.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl/desktopControl.h"

// The eight game keys in the order of platformDefaultKeys.
enum DesktopKey : uint8_t { KeyUp, KeyDown, KeyLeft, KeyRight, KeyA, KeyB, KeyC, KeyStart };
constexpr int kDesktopKeyCount = 8;

// The code a message carries for each key.
uint16_t desktopKeyCode(DesktopKey key);

// ---- settings (sdlSettings.cpp) ----
constexpr int kMostBindings = 4;
struct DesktopSettings {
  SDL_Keycode keys[kDesktopKeyCount][kMostBindings];  // 0: no key
  int padButtons[kDesktopKeyCount][kMostBindings];    // SDL_CONTROLLER_BUTTON_INVALID: none
  int volume;                                         // 0 to 100
  bool muted;
  bool fullscreen;
  int windowScale;  // 0: the largest that fits comfortably
  bool pauseOnFocusLoss;
  DesktopRenderer renderer;
};
const DesktopSettings& desktopSettings();
// The window's own keys, which no game key may take.
bool isWindowKey(SDL_Keycode key);
// A binding is a key code (a key by its name) or a place on the keyboard (a
// scancode, SDL_SCANCODE_TO_KEYCODE); a place as the key it holds on a US keyboard.
SDL_Keycode keyOnAUsKeyboard(SDL_Keycode bound);
// Warns of bound places the keyboard in use gives to the window; once the
// video is up, when SDL knows the keyboard.
void checkKeyPlaces();

// ---- message queue (sdlMessageQueue.cpp) ----
void queueMessage(MessageKind kind, uint32_t code);
void queueKey(bool down, DesktopKey key);
void clearMessageQueue();
// One SDL event, wherever it was taken from (the pump, or the pause's wait).
void handleDesktopEvent(const SDL_Event& event);
// True while one more event's messages fit.
bool messageQueueHasRoom();
// The player has asked to close the window (the message may still wait).
bool closeWaiting();

// ---- window (sdlDisplay.cpp) ----
// The game window, or null while the display is closed.
SDL_Window* desktopWindow();
void toggleFullscreen();
void raiseWindow();
// A window destroyed from outside ends the game as a close does
// (sdlWindowGone.cpp): watched from its making; true once it is gone, seen
// in `event` (may be null) or in an error of X.
void watchForWindowGone(SDL_Window* window);
void windowDestroyed();
bool windowGone(const SDL_Event* event);
// The last picture presented (176 x 220 RGB565).
const uint16_t* presentedPicture();
// The whole scale the picture is shown at now (at least 1).
int currentScale();

// ---- presenting without a GPU (sdlSurfacePresenter.cpp) ----
// True when the renderer does its work on the CPU: SDL's software renderer,
// or OpenGL on llvmpipe, softpipe or swrast.
bool isCpuRenderer(SDL_Renderer* renderer);
// Draws on the window's surface from now on (the window has no renderer);
// false when the window has no surface to give.
bool openSurfacePresenter(SDL_Window* window, uint16_t* displayMemory);
void closeSurfacePresenter();
void presentOnSurface(SDL_Window* window, const uint16_t* pixels);
int surfaceScale(SDL_Window* window);
// On X, the surface shown without waiting for the server (sdlX11Picture.cpp):
// false when SDL has to show it.
void openX11Picture(SDL_Window* window);
void closeX11Picture();
bool showOnX11(SDL_Surface* surface);

// ---- comforts ----
// Pause (sdlPause.cpp): what asks for one goes to the host as a DesktopEvent;
// while the host holds the game, presses are dropped.
void reportDesktopEvent(DesktopEvent event);
bool gameHeld();
// Sound (sdlSound.cpp).
void toggleMute();
void holdSound(bool held);
// Screenshot of the last picture (sdlScreenshot.cpp).
void saveScreenshot();
// Typing names (sdlKeyboard.cpp): the characters a key typed on the name screen.
void handleTextEvent(const SDL_TextInputEvent& event);

// ---- event translation ----
// Keyboard events (sdlKeyboard.cpp); window shortcuts are handled here too.
void handleKeyboardEvent(const SDL_KeyboardEvent& event);
// Controller events (sdlControllers.cpp).
void openControllerSubsystem();
void closeControllerSubsystem();
void handleControllerEvent(const SDL_Event& event);

// ---- single instance (sdlInstance.cpp) ----
// Answers a waiting request of another copy to come to the front (a flag
// the door's own thread sets; asks nothing of the kernel).
void answerInstanceRequests();

// ---- the display check (sdlDisplayCheck.cpp) ----
// Advice to add to "no display" messages: Xvfb, the dummy driver, and the
// headless runner where there is one.
const char* noDisplayAdvice();

// ---- SDL subsystems (sdlSubsystems.cpp) ----
bool acquireSdlSubsystem(Uint32 flags);
// Lets go of the video connection the display check kept for the window.
void releaseDisplayCheck();
// Quits the subsystems; SDL itself once none is left.
void releaseSdlSubsystem(Uint32 flags);
