// The spine: start-up, the fixed-rate frame loop and shutdown.
#pragma once

#include "state/gameState.h"

#include <cstdint>

// Start-up: asset directories, seed, assets, splash, high scores, a new game,
// the menu. The seed comes from the tick count unless a host set one.
void startGame();
void setStartupSeed(uint32_t seed);

// Pacing: waits until more than 30 ms have passed since lastFrameTick, then
// takes a fresh reading as the new lastFrameTick.
void waitForNextFrame();
// One frame's work after the wait: false when the loop ends (quit requested or
// the window is gone); otherwise the frame function and presentAndDrain.
bool runFrameWork();
// waitForNextFrame, then runFrameWork.
bool runFrameTurn();

// Shutdown: releases the assets.
void shutdownGame();

// Start-up, the loop until it ends, shutdown.
void runGame();
