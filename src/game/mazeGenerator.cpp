// The maze generator: a depth-first walk that carves two cells at a time and
// keeps its way back as a mark in each room, so it needs no stack.
#include <cstring>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

// One step of the walk: the offset to the next room and the mark it leaves.
struct Step {
  int dx;
  int dy;
  uint8_t mark;
};

// Tried in this order; the mark names the way back to the room we came from.
constexpr Step kSteps[4] = {
    {-2, 0, BackRight},
    {2, 0, BackLeft},
    {0, -2, BackDown},
    {0, 2, BackUp},
};

// Carves into one unvisited room next to (x, y), chosen at random, and moves
// there. False, with no random number drawn, when every neighbour is visited.
bool stepForward(int& x, int& y) {
  const Step* candidates[4];
  int count = 0;
  for (const Step& step : kSteps) {
    if (isEnclosedCell(x + step.dx, y + step.dy)) candidates[count++] = &step;
  }
  if (count == 0) return false;
  const Step& chosen = *candidates[gameRandom() % count];
  mazeCell(x + chosen.dx / 2, y + chosen.dy / 2) = Floor;
  x += chosen.dx;
  y += chosen.dy;
  mazeCell(x, y) = chosen.mark;
  return true;
}

// Follows the mark of the current room back to the room it was entered from.
// False at the start, which has no way back.
bool stepBack(int& x, int& y) {
  switch (mazeCell(x, y)) {
    case BackRight: x += 2; return true;
    case BackLeft: x -= 2; return true;
    case BackDown: y += 2; return true;
    case BackUp: y -= 2; return true;
    default: return false;
  }
}

// Turns the walk's marks inside the maze area into plain floor.
void clearMarks() {
  for (int x = 0; x < game.play.mazeWidth; ++x) {
    for (int y = 0; y < game.play.mazeHeight; ++y) {
      if (mazeCell(x, y) != Wall) mazeCell(x, y) = Floor;
    }
  }
}

}  // namespace

// Fills the whole grid with wall and carves a new maze into the maze area.
void generateMaze() {
  const int target = (game.play.mazeWidth / 2) * (game.play.mazeHeight / 2);
  std::memset(game.MazeGrid, Wall, sizeof game.MazeGrid);
  int x = 0;
  int y = 0;
  mazeCell(x, y) = Origin;
  int visited = 1;
  // The walk stops as soon as the last room is entered; it never needs the
  // way back out of the start, since every room is reachable from it.
  while (visited < target) {
    if (stepForward(x, y)) {
      ++visited;
    } else if (!stepBack(x, y)) {
      break;
    }
  }
  clearMarks();
}
