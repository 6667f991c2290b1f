#include "shell/frameBuffer.h"

#include <cstring>

uint16_t FrameBuffer[kFramePixels];
bool frameBufferAlive = false;

void createFrameBuffer() {
  std::memset(FrameBuffer, 0, sizeof FrameBuffer);
  frameBufferAlive = true;
}

void releaseFrameBuffer() { frameBufferAlive = false; }
