// One PNG with the game's screens (the headless runner's screenshots found in
// screenshotFolder, named NN-label.png), every image at 3x (the key as a
// checkerboard) and every font size in use, to judge all the art at once.
#pragma once

#include <string>

#include "builtAssets.h"

void writeContactSheet(const BuiltAssets& built, const std::string& screenshotFolder,
                       const std::string& path);
