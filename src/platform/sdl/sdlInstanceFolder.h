// The private folder of the single-instance lock (sdlInstanceFolder.cpp).
#pragma once

#include <cstddef>

// Opens (making it if need be) a folder that only this user can enter, writes
// its path to path, and returns its descriptor; -1 when there is none.
int openInstanceFolder(char* path, size_t capacity);
