// Questions the maze tests ask of the whole grid.
#pragma once

#include <string>
#include <vector>

#include "game/mazeGrid.h"

// How many of the 10,000 cells hold `code`.
int countCells(uint8_t code);

// How many Floor cells can be reached from (0, 0) through Floor.
int floorReachableFromOrigin();

// How many pairs of side-by-side Floor cells the grid holds.
int floorAdjacencies();

// The top-left w x h cells, one string per row, '.' for Floor, '#' for Wall,
// and the digit of any other code.
std::vector<std::string> picture(int w, int h);

// Sets the maze area without building a level.
void setMazeSize(int w, int h);
