// Building a level into a site of its own: the game's own grids (startLevel),
// or grids set aside between frames (game/levelAhead.h), so that the frame
// that starts the level only copies it. Either way the same steps draw the
// same numbers.
#pragma once

#include <climits>
#include <cstdint>

#include "state/gameState.h"

// Where a level is built, and what it comes to beside its grids.
struct LevelSite {
  uint8_t* grid;        // kMazeCells, column by column
  uint16_t* occupancy;  // kMazeCells
  Spider* spiders;      // kSpiderCapacity
  uint32_t* random;     // the generator state it draws from
  int16_t width, height, foodCount, poisonCount, spiderCount;
  int16_t dogX, dogY;
};

// The depth-first walk of the maze generator, resumable.
struct MazeWalk {
  int width, height;
  int x, y;
  int target, depth, visited;
  bool stuck;                                                 // no way back out of the start
  uint16_t trail[(kMazeCapacity / 2) * (kMazeCapacity / 2)];  // x * 256 + y
};

// Fills the site's grid with wall and marks the start.
void beginMazeWalk(MazeWalk& walk, LevelSite& site);
// Carves on, at most `budget` moves (each taken from it); true once done.
bool stepMazeWalk(MazeWalk& walk, LevelSite& site, int& budget);

// A wall cell of the site's area next to open floor.
bool isNicheOf(const LevelSite& site, int x, int y);

constexpr int kWholeLevel = INT_MAX;

// The side of level `level`'s square maze: what a level is built from, beside
// the generator state.
int levelSide(int level);

// One level being built: begin, then advance until it says it is done.
class LevelBuilder {
 public:
  void begin(int level, const LevelSite& site);
  // At most about `budget` steps, each taken from it; true once the whole level stands.
  bool advance(int& budget);
  const LevelSite& site() const { return site_; }

 private:
  enum class Phase : uint8_t { Maze, Bones, Food, Poison, Spiders, Dog, Done };
  bool placeItems(int count, uint8_t item, int& budget);
  bool placeSpiders(int& budget);
  void placeDog();

  LevelSite site_{};
  MazeWalk walk_{};
  Phase phase_ = Phase::Done;
  int placed_ = 0;
};
