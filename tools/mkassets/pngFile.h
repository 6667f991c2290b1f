// Plain 8-bit RGB PNG writing for the contact sheet.
#pragma once

#include <string>

#include "picture.h"

// Fails loudly when the file cannot be written.
void writePng(const std::string& path, const Picture& picture);
