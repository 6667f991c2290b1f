// File services shared by the desktop and headless backends.
#pragma once

#include <cstddef>

// The folder of the running executable, with a trailing '/'. False if it does
// not fit or cannot be found.
bool posixExecutableFolder(char* out, size_t capacity);
