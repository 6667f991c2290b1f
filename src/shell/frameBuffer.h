// The 176 x 220 RGB565 picture that every screen composes and the window
// presents. Pixel (x, y) is FrameBuffer[y * kFrameWidth + x].
#pragma once

#include "state/gameState.h"

#include <cstdint>

// Transparent pixel of sprites, tiles and glyphs (pure red).
constexpr uint16_t ColourKey = 0xF800;

// game.frameBufferAlive is true from window creation until the window is
// destroyed; nothing may draw into or present the FrameBuffer while it is false.

// Window creation: the FrameBuffer exists and is black.
void createFrameBuffer();
// Window destruction: the FrameBuffer is gone.
void releaseFrameBuffer();
