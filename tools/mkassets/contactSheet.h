// One PNG with every image at 3x (the key as a checkerboard), every font size
// in use, and mock-ups of the screens, to judge all the art at once.
#pragma once

#include <string>

#include "builtAssets.h"

void writeContactSheet(const BuiltAssets& built, const std::string& path);
