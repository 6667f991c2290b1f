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
  // Listed without a branch: the first n entries are the open ones.
  int16_t open[4];
  int n = 0;
  open[n] = Left;
  n += isOpen(sx - 1, sy);
  open[n] = Right;
  n += isOpen(sx + 1, sy);
  open[n] = Down;
  n += isOpen(sx, sy + 1);
  open[n] = Up;
  n += isOpen(sx, sy - 1);
  // Deviation [spider-walled-in]: a spider walled in on all four sides stands and looks again next
  // frame.
  if (n == 0) return;
  s.direction = open[drawAmongFour(gameRandom(), n)];
  s.stepTimer = kStepFrames;
}

// The stride of each direction, in SpiderDirection order.
constexpr int16_t kStepX[4] = {kStride, -kStride, 0, 0};
constexpr int16_t kStepY[4] = {0, 0, kStride, -kStride};

// Along the step, without looking at the maze: the choice made it safe. A
// direction of none of the four stands still. Looked up, not branched on: the
// spiders' directions follow no pattern a predictor could learn.
void walk(Spider& s) {
  --s.stepTimer;
  const auto d = static_cast<uint16_t>(s.direction);
  if (d >= 4) return;
  s.x = static_cast<int16_t>(s.x + kStepX[d]);
  s.y = static_cast<int16_t>(s.y + kStepY[d]);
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
