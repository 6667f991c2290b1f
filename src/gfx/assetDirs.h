// Where the game's files are: Graph/ and Sound/ in the data folder, and the
// folder that keeps the scores.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// Both end in '/', so a file name is simply appended. Empty when the folder
// could not be found or would not fit.
extern char graphDir[kPathCapacity];
extern char soundDir[kPathCapacity];
// Where the high-score file is kept (Graph/ itself in a portable folder);
// empty when there is no such folder.
extern char saveDir[kPathCapacity];

// The folders inside `dataFolder` (ending in '/'), or inside the platform's
// data folder when it is null.
void buildAssetDirs(const char* dataFolder = nullptr);

// out = directory followed by name, NUL-terminated. A result that would not fit
// in kPathCapacity, or an empty directory, gives false and an empty out: the
// caller then opens nothing.
bool joinPath(const char* directory, const char* name, char out[kPathCapacity]);
