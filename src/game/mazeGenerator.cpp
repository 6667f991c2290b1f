// The maze generator: a depth-first walk over the rooms (the cells with both
// indices even) that carves the wall between two rooms as it moves, and keeps
// its way back on a fixed stack.
#include <cstring>

#include "game/levelBuild.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

// Where the walk goes next, tried in this order: left, right, up, down. The
// grid is stored column by column.
constexpr int kDx[4] = {-2, 2, 0, 0};
constexpr int kDy[4] = {0, 0, -2, 2};
constexpr int kCellStep[4] = {-2 * kMazeCapacity, 2 * kMazeCapacity, -2, 2};

// A room the walk has not entered is wall, and so are its four passages (a
// passage opens only between two entered rooms); an entered room is not. So
// the room's own cell gives the answer isEnclosedCell gives from its four
// neighbours, and the rooms beyond the area are never looked at.
int unenteredRooms(const MazeWalk& walk, int x, int y, const uint8_t* grid, int directions[4]) {
  const uint8_t* here = &grid[x * kMazeCapacity + y];
  const bool open[4] = {
      x >= 2 && here[kCellStep[0]] == Wall,
      x + 2 < walk.width && here[kCellStep[1]] == Wall,
      y >= 2 && here[kCellStep[2]] == Wall,
      y + 2 < walk.height && here[kCellStep[3]] == Wall,
  };
  int count = 0;
  for (int d = 0; d < 4; ++d) {
    directions[count] = d;
    count += open[d];
  }
  return count;
}

}  // namespace

void beginMazeWalk(MazeWalk& walk, LevelSite& site) {
  walk.width = site.width;
  walk.height = site.height;
  walk.x = 0;
  walk.y = 0;
  walk.target = (walk.width / 2) * (walk.height / 2);
  walk.depth = 0;
  walk.visited = 1;
  walk.stuck = false;
  std::memset(site.grid, Wall, kMazeCells);
  // With no area at all, the start keeps its mark: nothing clears it.
  const bool startInArea = walk.width > 0 && walk.height > 0;
  site.grid[0] = startInArea ? static_cast<uint8_t>(Floor) : static_cast<uint8_t>(Origin);
}

// The walk stops as soon as the last room is entered; it never needs the way
// back out of the start, since every room is reachable from it. The walk is
// carried in locals while it runs, and put back when it pauses.
bool stepMazeWalk(MazeWalk& walk, LevelSite& site, int& budget) {
  uint8_t* const grid = site.grid;
  uint32_t* const random = site.random;
  int x = walk.x;
  int y = walk.y;
  int depth = walk.depth;
  int visited = walk.visited;
  bool stuck = walk.stuck;
  int left = budget;
  bool paused = false;
  while (visited < walk.target && !stuck) {
    if (left <= 0) {
      paused = true;
      break;
    }
    --left;
    int directions[4];
    const int count = unenteredRooms(walk, x, y, grid, directions);
    if (count == 0) {
      if (depth == 0) {
        stuck = true;
        break;
      }
      const uint16_t back = walk.trail[--depth];
      x = back >> 8;
      y = back & 0xFF;
      continue;
    }
    const int d = directions[drawAmongFour(gameRandomFrom(random), count)];
    uint8_t* here = &grid[x * kMazeCapacity + y];
    here[kCellStep[d] / 2] = Floor;
    here[kCellStep[d]] = Floor;
    walk.trail[depth++] = static_cast<uint16_t>(x << 8 | y);
    x += kDx[d];
    y += kDy[d];
    ++visited;
  }
  walk.x = x;
  walk.y = y;
  walk.depth = depth;
  walk.visited = visited;
  walk.stuck = stuck;
  budget = left;
  return !paused;
}

// Fills the whole grid with wall and carves a new maze into the maze area.
void generateMaze() {
  static MazeWalk walk;  // its trail is larger than a frame's stack should hold
  LevelSite site{game.MazeGrid,
                 game.SpiderOccupancy,
                 game.SpiderTable,
                 &game.randomState,
                 game.play.mazeWidth,
                 game.play.mazeHeight,
                 0,
                 0,
                 0,
                 0,
                 0};
  beginMazeWalk(walk, site);
  int budget = kWholeLevel;
  stepMazeWalk(walk, site, budget);
}
