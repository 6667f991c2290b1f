// The maze area of the current level: which cells are in play, and the code a
// view or a spider sees at any cell index, inside the area or not.
#pragma once

#include <cstdint>

#include "game/mazeGrid.h"
#include "game/playState.h"

// True for a cell of the top-left mazeWidth x mazeHeight cells.
inline bool isInMaze(int cx, int cy) {
  return cx >= 0 && cx < game.play.mazeWidth && cy >= 0 && cy < game.play.mazeHeight;
}

// Cells beyond the maze area, negative indices included, read as Wall.
inline uint8_t cellOrWall(int cx, int cy) {
  return isInMaze(cx, cy) ? mazeCell(cx, cy) : static_cast<uint8_t>(Wall);
}
