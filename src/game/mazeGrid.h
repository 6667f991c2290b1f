// The maze: 100 x 100 one-byte cells stored column by column, and its generator.
#pragma once

#include "state/gameState.h"

#include <cstdint>

constexpr int kCellPixels = 20;

enum CellCode : uint8_t {
  Floor = 0,
  Wall = 1,
  Food = 2,
  Bone = 3,
  Poison = 4,
  Emptied = 5,
  // The walk's marks for the way back and its start. Our walk keeps the way
  // back on a stack; the start's mark stays only in a maze with no area.
  BackRight = 9,
  BackLeft = 10,
  BackDown = 11,
  BackUp = 12,
  Origin = 99,
};

inline uint8_t& mazeCell(int x, int y) { return game.MazeGrid[x * kMazeCapacity + y]; }

// True for a cell of the area with no open neighbour: a room the
// generator's walk may enter.
bool isEnclosedCell(int x, int y);
void generateMaze();
