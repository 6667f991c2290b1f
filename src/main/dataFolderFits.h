// Whether a --data folder leaves room for the files the game opens in it.
#pragma once

#include <string>

#include "platform/platform.h"

// The longest file the game makes in the data folder, with its NUL.
constexpr size_t kLongestDataFile = sizeof "Graph/highscore.dat.tmp";

// The folder, a '/' if it lacks one, and every file the game opens in it must
// fit the game's paths; a folder that does not fit is refused rather than
// read from somewhere else.
inline bool dataFolderFits(const std::string& folder) {
  const size_t slash = !folder.empty() && folder.back() == '/' ? 0 : 1;
  return folder.size() + slash + kLongestDataFile <= kPathCapacity;
}
