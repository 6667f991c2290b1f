// Plain 8-bit RGB PNG files for the contact sheet: it writes the sheet and
// reads the game's screenshots.
#pragma once

#include <string>

#include "picture.h"

// Fails loudly when the file cannot be written.
void writePng(const std::string& path, const Picture& picture);

// Reads an 8-bit RGB PNG (as the headless runner writes them); fails loudly otherwise.
Picture readPng(const std::string& path);
