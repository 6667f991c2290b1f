// The maze generator: a depth-first walk over the rooms (the cells with both
// indices even) that carves the wall between two rooms as it moves, and keeps
// its way back on a fixed stack.
#include <cstring>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

// Where the walk goes next, tried in this order: left, right, up, down. The
// grid is stored column by column.
constexpr int kDx[4] = {-2, 2, 0, 0};
constexpr int kDy[4] = {0, 0, -2, 2};
constexpr int kCellStep[4] = {-2 * kMazeCapacity, 2 * kMazeCapacity, -2, 2};
constexpr int kRoomCapacity = (kMazeCapacity / 2) * (kMazeCapacity / 2);

struct Walk {
  int width;
  int height;
  int x;
  int y;
};

// A room the walk has not entered is wall, and so are its four passages (a
// passage opens only between two entered rooms); an entered room is not. So
// the room's own cell gives the answer isEnclosedCell gives from its four
// neighbours, and the rooms beyond the area are never looked at.
int unenteredRooms(const Walk& walk, int directions[4]) {
  const uint8_t* here = &game.MazeGrid[walk.x * kMazeCapacity + walk.y];
  const bool open[4] = {
      walk.x >= 2 && here[kCellStep[0]] == Wall,
      walk.x + 2 < walk.width && here[kCellStep[1]] == Wall,
      walk.y >= 2 && here[kCellStep[2]] == Wall,
      walk.y + 2 < walk.height && here[kCellStep[3]] == Wall,
  };
  int count = 0;
  for (int d = 0; d < 4; ++d) {
    directions[count] = d;
    count += open[d];
  }
  return count;
}

// gameRandom() % count, with the divisor known to the compiler each time.
int pick(int32_t draw, int count) {
  switch (count) {
    case 1: return 0;
    case 2: return draw % 2;
    case 3: return draw % 3;
    default: return draw % 4;
  }
}

}  // namespace

// Fills the whole grid with wall and carves a new maze into the maze area.
void generateMaze() {
  Walk walk{game.play.mazeWidth, game.play.mazeHeight, 0, 0};
  const int target = (walk.width / 2) * (walk.height / 2);
  std::memset(game.MazeGrid, Wall, sizeof game.MazeGrid);
  // With no area at all, the start keeps its mark: nothing clears it.
  const bool startInArea = walk.width > 0 && walk.height > 0;
  mazeCell(0, 0) = startInArea ? static_cast<uint8_t>(Floor) : static_cast<uint8_t>(Origin);
  uint16_t trail[kRoomCapacity];  // the rooms the walk came through, x * 256 + y
  int depth = 0;
  int visited = 1;
  // The walk stops as soon as the last room is entered; it never needs the
  // way back out of the start, since every room is reachable from it.
  while (visited < target) {
    int directions[4];
    const int count = unenteredRooms(walk, directions);
    if (count == 0) {
      if (depth == 0) break;
      const uint16_t back = trail[--depth];
      walk.x = back >> 8;
      walk.y = back & 0xFF;
      continue;
    }
    const int d = directions[pick(gameRandom(), count)];
    uint8_t* here = &game.MazeGrid[walk.x * kMazeCapacity + walk.y];
    here[kCellStep[d] / 2] = Floor;
    here[kCellStep[d]] = Floor;
    trail[depth++] = static_cast<uint16_t>(walk.x << 8 | walk.y);
    walk.x += kDx[d];
    walk.y += kDy[d];
    ++visited;
  }
}
