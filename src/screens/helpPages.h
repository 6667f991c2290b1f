#pragma once

#include "state/gameState.h"

#include <cstdint>

void helpFrame();
// Start-up: draws and keeps every page, so that no help frame draws one.
// Leaves the frame drawn over.
void prepareHelpPages();
