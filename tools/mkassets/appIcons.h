// The application's icons for the desktop menu and the window: the dog as it
// faces the player, scaled by whole steps so every pixel stays sharp.
#pragma once

#include <string>

#include "pixelArt.h"

// icons/zelbydog-N.png in outFolder for N = 16, 32, 48, 64, 128, 256, the
// colour key made transparent. Fails loudly.
void writeAppIcons(const ArtLibrary& library, const std::string& outFolder);
