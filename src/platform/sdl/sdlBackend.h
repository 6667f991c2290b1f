// What the desktop backend's files share with each other; the game sees only
// platform/platform.h.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/platform.h"

// The eight game keys in the order of platformDefaultKeys.
enum DesktopKey : uint8_t { KeyUp, KeyDown, KeyLeft, KeyRight, KeyA, KeyB, KeyC, KeyStart };
constexpr int kDesktopKeyCount = 8;

// The code a message carries for each key.
uint16_t desktopKeyCode(DesktopKey key);

// ---- message queue (sdlMessageQueue.cpp) ----
void queueMessage(MessageKind kind, uint32_t code);
void queueKey(bool down, DesktopKey key);
void clearMessageQueue();
void setPaintPending(bool pending);

// ---- window (sdlDisplay.cpp) ----
// The game window, or null while the display is closed.
SDL_Window* desktopWindow();
void toggleFullscreen();
void raiseWindow();

// ---- event translation ----
// Keyboard events (sdlKeyboard.cpp); window shortcuts are handled here too.
void handleKeyboardEvent(const SDL_KeyboardEvent& event);
// Controller events (sdlControllers.cpp).
void openControllerSubsystem();
void closeControllerSubsystem();
void handleControllerEvent(const SDL_Event& event);

// ---- single instance (sdlInstance.cpp) ----
// Answers a waiting request of another copy to come to the front.
void answerInstanceRequests();

// ---- SDL subsystems (sdlSubsystems.cpp) ----
bool acquireSdlSubsystem(Uint32 flags);
// Quits the subsystems; SDL itself once none is left.
void releaseSdlSubsystem(Uint32 flags);
