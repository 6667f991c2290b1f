// Making a folder with every missing parent, as the player's data folders
// may not exist yet on a fresh account.
#pragma once

// True when the folder exists afterwards. New folders get `mode`.
bool makeFolderWithParents(const char* path, unsigned mode);
