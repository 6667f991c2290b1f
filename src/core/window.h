// The game window: its procedure, the presentation of the FrameBuffer on the
// display, and the message drain that ends every frame.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Window creation: opens the display, sets up the keys, keeps the pitches and
// creates the black FrameBuffer. False when there is no display.
bool createGameWindow();
// Window destruction: closes the display and releases the FrameBuffer.
void destroyGameWindow();
bool gameWindowExists();

// Handles one message taken from the queue.
void windowProcedure(const PlatformMessage& message);

// Copies the whole FrameBuffer to display memory with the display's pitches
// (platform/common/displayLayout.h);
// false when nothing was presented (no FrameBuffer, or no display to draw on).
bool presentFrame();
// Every waiting message up to the first Paint request.
void drainMessages();
// presentFrame, then drainMessages.
void presentAndDrain();
