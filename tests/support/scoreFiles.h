// Score files for tests that run real games filing scores.
#pragma once

#include <string>

// Ten "Old" entries scoring 100 down to 10, as highscore.dat stores them; the
// recorded game over of tests/replays (113 points) enters it.
std::string oldScoreTable();

// Files in the Graph folder named highscore.dat.*: what saves leave beside it.
int temporaryScoreFiles(const std::string& graphFolder);
