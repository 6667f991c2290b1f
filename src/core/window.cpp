/*
 * Connects the platform's display and message queue to the game state. Presenting copies the frame
 * buffer to display memory, and draining passes waiting messages to the window procedure, which
 * logs keys and characters before handling them. A Close message destroys the window in the middle
 * of a drain, so code that draws after one must first check that the window still exists.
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

// One picture row to display memory, whole when its pixels are side by side.
void copyRow(uint8_t* out, const uint16_t* in, int64_t columnStep) {
  if (columnStep == sizeof(uint16_t)) {
    std::memcpy(out, in, kFrameWidth * sizeof(uint16_t));
    return;
  }
  for (int column = 0; column < kFrameWidth; ++column) {
    // Copied as bytes because a column step need not keep the output aligned for a 16-bit store.
    std::memcpy(out, in + column, sizeof(uint16_t));
    out += columnStep;
  }
}

}  // namespace

bool createGameWindow() {
  if (!platformOpenDisplay()) return false;
  setupKeys();
  platformDisplayPitches(&game.displayXPitch, &game.displayYPitch);
  createFrameBuffer();
  game.windowExists = true;
  return true;
}

void destroyGameWindow() {
  // Makes a repeated call harmless, as when shutdown follows a Close message that already
  // destroyed the window.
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

bool presentFrame() {
  if (!game.frameBufferAlive) return false;
  uint8_t* base = platformBeginDraw();
  if (base == nullptr) return false;  // someone else owns the display right now
  const int64_t rowStart = displayPixelOffset(0, 0, game.displayXPitch, game.displayYPitch);
  const int64_t rowStep = displayPitchStep(game.displayYPitch);
  const int64_t columnStep = displayPitchStep(game.displayXPitch);
  constexpr int64_t kRowBytes = kFrameWidth * sizeof(uint16_t);
  // One copy is right only if pixels lie 2 bytes apart and rows exactly kFrameWidth * 2 bytes
  // apart; with any padding or other direction, each row needs its own offset.
  if (columnStep == sizeof(uint16_t) && rowStep == kRowBytes) {
    std::memcpy(base + rowStart, game.FrameBuffer, sizeof game.FrameBuffer);  // the usual layout
  } else {
    for (int row = 0; row < kFrameHeight; ++row) {
      copyRow(base + rowStart + row * rowStep, game.FrameBuffer + row * kFrameWidth, columnStep);
    }
  }
  platformEndDraw();
  return true;
}

void drainMessages() {
  PlatformMessage message;
  // Each message is looked at before it is taken, so a Paint request ends the drain without being
  // taken here.
  while (platformPeekMessage(&message) && message.kind != MessageKind::Paint) {
    if (!platformTakeMessage(&message)) break;
    windowProcedure(message);
  }
}

void presentAndDrain() {
  // The result is ignored so that messages, a Close among them, are handled even when nothing
  // could be presented.
  presentFrame();
  drainMessages();
}
