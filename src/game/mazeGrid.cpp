// The maze grid itself and the rule for a room the generator may enter.
#include "game/mazeGrid.h"

#include "game/playState.h"

// True when (x, y) is in the maze area and none of its four neighbours is
// open. Deviation [niche-bounds]: a neighbour beyond the area's edge counts as wall and is never
// read.
bool isEnclosedCell(int x, int y) {
  const int width = game.play.mazeWidth;
  const int height = game.play.mazeHeight;
  if (x < 0 || x >= width || y < 0 || y >= height) return false;
  int walls = 0;
  walls += (x - 1 < 0) || mazeCell(x - 1, y) == Wall;
  walls += (x + 1 >= width) || mazeCell(x + 1, y) == Wall;
  walls += (y + 1 >= height) || mazeCell(x, y + 1) == Wall;
  walls += (y - 1 < 0) || mazeCell(x, y - 1) == Wall;
  return walls == 4;
}
