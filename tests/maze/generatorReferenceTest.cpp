// The generator against a plain walk of the same steps kept here: marks left
// in each room for the way back, every candidate asked with isEnclosedCell,
// and a last pass that turns the marks into floor. Same grid, same draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/mazeGrid.h"
#include "maze/mazeChecks.h"
#include "shell/gameRandom.h"

namespace {

struct Step {
  int dx, dy;
  uint8_t mark;
};
constexpr Step kSteps[4] = {
    {-2, 0, BackRight}, {2, 0, BackLeft}, {0, -2, BackDown}, {0, 2, BackUp}};

// The plain walk, on game.MazeGrid.
void referenceMaze() {
  const int width = game.play.mazeWidth, height = game.play.mazeHeight;
  const int target = (width / 2) * (height / 2);
  std::memset(game.MazeGrid, Wall, sizeof game.MazeGrid);
  int x = 0, y = 0, visited = 1;
  mazeCell(0, 0) = Origin;
  while (visited < target) {
    const Step* candidates[4];
    int count = 0;
    for (const Step& step : kSteps) {
      if (isEnclosedCell(x + step.dx, y + step.dy)) candidates[count++] = &step;
    }
    if (count > 0) {
      const Step& chosen = *candidates[gameRandom() % count];
      mazeCell(x + chosen.dx / 2, y + chosen.dy / 2) = Floor;
      x += chosen.dx;
      y += chosen.dy;
      mazeCell(x, y) = chosen.mark;
      ++visited;
      continue;
    }
    const uint8_t mark = mazeCell(x, y);
    if (mark == BackRight)
      x += 2;
    else if (mark == BackLeft)
      x -= 2;
    else if (mark == BackDown)
      y += 2;
    else if (mark == BackUp)
      y -= 2;
    else
      break;
  }
  for (int cx = 0; cx < width; ++cx) {
    for (int cy = 0; cy < height; ++cy) {
      if (mazeCell(cx, cy) != Wall) mazeCell(cx, cy) = Floor;
    }
  }
}

struct Outcome {
  std::vector<uint8_t> grid;
  uint32_t randomState;
};

// Either generator from the same seed, over a grid of leftovers.
Outcome run(void (*generate)(), int width, int height, uint32_t seed) {
  std::memset(game.MazeGrid, Food, sizeof game.MazeGrid);
  setMazeSize(width, height);
  setRandomSource(nullptr);
  seedGameRandom(seed);
  generate();
  return {std::vector<uint8_t>(game.MazeGrid, game.MazeGrid + kMazeCells), game.randomState};
}

// "" when both generators agree, else the first cell where they differ.
std::string disagreement(int width, int height, uint32_t seed) {
  const Outcome expected = run(referenceMaze, width, height, seed);
  const Outcome actual = run(generateMaze, width, height, seed);
  if (actual.randomState != expected.randomState) return "a different number of draws";
  for (int i = 0; i < kMazeCells; ++i) {
    if (actual.grid[i] == expected.grid[i]) continue;
    return "cell " + std::to_string(i / kMazeCapacity) + "," + std::to_string(i % kMazeCapacity) +
           " holds " + std::to_string(actual.grid[i]) + ", not " + std::to_string(expected.grid[i]);
  }
  return "";
}

uint32_t seedNumber(int n) { return 2654435761u * static_cast<uint32_t>(n + 1); }

TEST(GeneratorReference, EverySquareSideFrom0To100WithManySeeds) {
  for (int side = 0; side <= 100; ++side) {
    for (int n = 0; n < 40; ++n) {
      ASSERT_EQ(disagreement(side, side, seedNumber(n)), "")
          << "side " << side << ", seed " << seedNumber(n);
    }
  }
}

// Flat, tall and odd areas, down to none at all, where the start keeps its mark.
TEST(GeneratorReference, AreasOfEveryShape) {
  const int sides[] = {-3, 0, 1, 2, 3, 4, 5, 19, 20, 21, 57, 99, 100};
  for (int width : sides) {
    for (int height : sides) {
      for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(disagreement(width, height, seedNumber(n)), "") << width << " x " << height;
      }
    }
  }
}

}  // namespace
