#include "core/window.h"

#include <cstring>

#include "core/keyLog.h"
#include "shell/frameBuffer.h"
#include "shell/keyLatch.h"
#include "state/gameState.h"
#include "shell/typedCharacters.h"

namespace {

// A pitch rounded to an even step, away from zero when negative: 3 -> 2, -3 -> -4.
int64_t evenStep(int32_t pitch) { return static_cast<int64_t>(pitch & ~int32_t{1}); }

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

int64_t presentedPixelOffset(int column, int row, int32_t xPitch, int32_t yPitch) {
  // Memory that runs upward starts 440 bytes further in, as the phone's did.
  const int64_t start = yPitch < 0 ? 440 : 0;
  return start + row * evenStep(yPitch) + column * evenStep(xPitch);
}

bool presentFrame() {
  if (!game.frameBufferAlive) return false;
  uint8_t* base = platformBeginDraw();
  if (base == nullptr) return false;  // someone else owns the display right now
  const int64_t rowStart = presentedPixelOffset(0, 0, game.displayXPitch, game.displayYPitch);
  const int64_t rowStep = evenStep(game.displayYPitch);
  const int64_t columnStep = evenStep(game.displayXPitch);
  constexpr int64_t kRowBytes = kFrameWidth * sizeof(uint16_t);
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
  while (platformPeekMessage(&message) && message.kind != MessageKind::Paint) {
    if (!platformTakeMessage(&message)) break;
    windowProcedure(message);
  }
}

void presentAndDrain() {
  presentFrame();
  drainMessages();
}
