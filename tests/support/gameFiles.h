// The game's own files of the build: the catalogue's pictures, fonts and
// sounds, never what a player left beside them (scores, screenshots).
#pragma once

#include <string>

// Copies them into Graph/ and Sound/ of `folder`, which is made if needed.
void copyGameFiles(const std::string& folder);
