// Levels built ahead, between frames, on grids of their own: while a screen
// waits for the key that may start a level, the hosts' idle time between
// frames builds the levels that key could start, from the generator state
// they would start from. The frame that starts a level copies it only when
// that level and that state are the ones it was built from, so no frame's
// state moves.
#pragma once

#include <cstdint>

#include "game/levelBuild.h"

// A level a screen may start next, and the generator state it would start from.
struct LevelToBuild {
  int level;
  uint32_t randomState;
};

// At most this many screens' wishes at once: a line of the level select and
// the lines either side of it.
constexpr int kLevelsAheadAtMost = 3;

// Steps of building in one wait between frames: a quarter of a millisecond at
// most, about four of the largest levels.
constexpr int kStepsBetweenFrames = 32 * 1024;

// Builds the given levels, the first the soonest, in at most `budget` steps in
// all; builds of levels no longer wanted make room. True when there was
// anything left to build.
bool buildLevelsAhead(const LevelToBuild* levels, int count, int budget = kStepsBetweenFrames);

// The level built ahead for `level` from the game's generator state as it is
// now, finished and copied into the game's grids, the generator moved on as
// building it would have: its site's facts, or null when none fits.
const LevelSite* takeLevelBuiltAhead(int level);

// How many levels were started from a build made ahead, since start-up.
int levelsTakenAhead();

// Start-up: writes the grids levels are built on once, so no frame takes their pages.
void prepareLevelsAhead();
