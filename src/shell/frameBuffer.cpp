/*
 * Blacks the picture and keeps the flag that permits its use.
 */
#include "shell/frameBuffer.h"

#include <cstring>

void createFrameBuffer() {
  std::memset(game.FrameBuffer, 0, sizeof game.FrameBuffer);
  game.frameBufferAlive = true;
}

void releaseFrameBuffer() { game.frameBufferAlive = false; }
