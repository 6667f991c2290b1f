// The browser edition's home-screen icons: the dog from our own art, enlarged
// by whole steps on a disc of lawn.
#pragma once

#include <string>

#include "pixelArt.h"

// Writes icon-192.png and icon-512.png into folder (made as needed).
void writeWebIcons(const ArtLibrary& library, const std::string& folder);
