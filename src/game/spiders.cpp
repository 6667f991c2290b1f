// The spiders' random walk from cell to cell.
#include "game/spiders.h"

#include "game/mazeArea.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

constexpr int kStepFrames = 10;
constexpr int kStride = 2;

enum SpiderDirection : int16_t { Right = 0, Left = 1, Down = 2, Up = 3 };

// Spiders walk only on Floor inside the maze area.
bool isOpen(int cx, int cy) { return cellOrWall(cx, cy) == Floor; }

// At a cell: picks among the open neighbours, listed left, right, down, up.
void chooseDirection(Spider& s) {
  const int sx = s.x / kCellPixels;
  const int sy = s.y / kCellPixels;
  int16_t open[4];
  int n = 0;
  if (isOpen(sx - 1, sy)) open[n++] = Left;
  if (isOpen(sx + 1, sy)) open[n++] = Right;
  if (isOpen(sx, sy + 1)) open[n++] = Down;
  if (isOpen(sx, sy - 1)) open[n++] = Up;
  // Deviation [spider-walled-in]: a spider walled in on all four sides stands and looks again next
  // frame.
  if (n == 0) return;
  s.direction = open[gameRandom() % n];
  s.stepTimer = kStepFrames;
}

// Along the step, without looking at the maze: the choice made it safe.
void walk(Spider& s) {
  --s.stepTimer;
  switch (s.direction) {
    case Right: s.x = static_cast<int16_t>(s.x + kStride); break;
    case Left: s.x = static_cast<int16_t>(s.x - kStride); break;
    case Down: s.y = static_cast<int16_t>(s.y + kStride); break;
    case Up: s.y = static_cast<int16_t>(s.y - kStride); break;
    default: break;
  }
}

}  // namespace

void wanderSpiders() {
  for (Spider& s : game.SpiderTable) {
    if (s.active == 0) continue;
    if (s.stepTimer < 1) {
      chooseDirection(s);
    } else {
      walk(s);
    }
  }
}
