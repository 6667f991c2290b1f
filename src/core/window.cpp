/*
 * Ties the platform's display and message queue to the game's window state. Messages drained from
 * the queue go through windowProcedure, which logs input before handling it, and presentFrame
 * copies the game's picture to the display.
 */
#include "core/window.h"

#include <cstring>

#include "core/keyLog.h"
#include "platform/common/displayLayout.h"
#include "shell/frameBuffer.h"
#include "shell/keyLatch.h"
#include "shell/typedCharacters.h"
#include "state/gameState.h"

namespace {

void dispatchKey(bool down, uint32_t code) {
  logHandledKey(down, code);
  handleKeyMessage(down, code);
}

}  // namespace

// The display opens first, so a failure returns before any game state is touched.
bool createGameWindow() {
  if (!platformOpenDisplay()) return false;
  setupKeys();
  platformDisplayPitches(&game.displayXPitch, &game.displayYPitch);
  createFrameBuffer();
  game.windowExists = true;
  return true;
}

// A second call does nothing, so a Close message followed by shutdown releases things once.
void destroyGameWindow() {
  if (!game.windowExists) return;
  platformCloseDisplay();
  releaseFrameBuffer();
  game.windowExists = false;
}

bool gameWindowExists() { return game.windowExists; }

void windowProcedure(const PlatformMessage& message) {
  switch (message.kind) {
    case MessageKind::KeyDown: dispatchKey(true, message.code); break;
    case MessageKind::KeyUp: dispatchKey(false, message.code); break;
    case MessageKind::Close: destroyGameWindow(); break;
    case MessageKind::Character:
      logHandledCharacter(message.code);
      handleCharacterMessage(message.code);
      break;
    case MessageKind::Paint: break;
  }
}

// False means that no picture was shown, either because the frame buffer is gone or the display
// gave no memory.
bool presentFrame() {
  if (!game.frameBufferAlive) return false;
  uint8_t* base = platformBeginDraw();
  if (base == nullptr) return false;  // someone else owns the display right now
  copyPictureToDisplay(game.FrameBuffer, base, displayWalk(game.displayXPitch, game.displayYPitch));
  platformEndDraw();
  return true;
}

void drainMessages() {
  PlatformMessage message;
  // A Paint message at the head ends the drain without being taken.
  while (platformPeekMessage(&message) && message.kind != MessageKind::Paint) {
    if (!platformTakeMessage(&message)) break;
    windowProcedure(message);
  }
}

void presentAndDrain() {
  presentFrame();
  drainMessages();
}
