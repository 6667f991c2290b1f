// Questions the maze tests ask of the whole grid.
#include "maze/mazeChecks.h"

#include <queue>
#include <utility>

#include "game/playState.h"

// Inspects the shared game.MazeGrid and sizes it, so that a test can judge a maze by totals
// instead of cell by cell. The counts, the flood and the pair scan cover the full kMazeCapacity
// square whatever size is set, while picture reads just the w x h corner. Neighbour questions go
// through isFloor, which refuses coordinates past the edge before it reads the grid.
int countCells(uint8_t code) {
  int count = 0;
  for (uint8_t cell : game.MazeGrid) count += cell == code;
  return count;
}

namespace {
bool isFloor(int x, int y) {
  return x >= 0 && x < kMazeCapacity && y >= 0 && y < kMazeCapacity && mazeCell(x, y) == Floor;
}
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};
}  // namespace

int floorReachableFromOrigin() {
  if (!isFloor(0, 0)) return 0;
  std::vector<bool> seen(kMazeCells, false);
  std::queue<std::pair<int, int>> open;
  open.push({0, 0});
  seen[0] = true;
  int reached = 0;
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop();
    ++reached;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[d];
      const int ny = y + kDy[d];
      if (isFloor(nx, ny) && !seen[nx * kMazeCapacity + ny]) {
        // Marked when pushed, not when popped: two neighbours could otherwise queue the same cell
        // and count it twice.
        seen[nx * kMazeCapacity + ny] = true;
        open.push({nx, ny});
      }
    }
  }
  return reached;
}

int floorAdjacencies() {
  int pairs = 0;
  for (int x = 0; x < kMazeCapacity; ++x) {
    for (int y = 0; y < kMazeCapacity; ++y) {
      if (!isFloor(x, y)) continue;
      // Looking only right and down counts each pair once: three Floor cells in a row give 2.
      pairs += isFloor(x + 1, y);
      pairs += isFloor(x, y + 1);
    }
  }
  return pairs;
}

std::vector<std::string> picture(int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const uint8_t cell = mazeCell(x, y);
      row += cell == Floor ? '.' : cell == Wall ? '#' : static_cast<char>('0' + cell % 10);
    }
    rows.push_back(row);
  }
  return rows;
}

void setMazeSize(int w, int h) {
  game.play.mazeWidth = static_cast<int16_t>(w);
  game.play.mazeHeight = static_cast<int16_t>(h);
}
