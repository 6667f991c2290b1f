// The generator's invariants at every size in use, its tiny sizes, its walk
// order and its number of random draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "game/mazeGrid.h"
#include "maze/mazeChecks.h"
#include "maze/testRandom.h"

namespace {

class MazeTest : public ::testing::Test {
 protected:
  void TearDown() override { testRandom::restore(); }
};

class GeneratedMaze : public ::testing::TestWithParam<std::tuple<int, uint32_t>> {
 protected:
  void TearDown() override { testRandom::restore(); }
};

TEST_P(GeneratedMaze, IsATreeOfAllRoomsWithSolidEdgesAndNothingElse) {
  const auto [side, seed] = GetParam();
  const int rooms = (side / 2) * (side / 2);
  // Leftovers of an earlier level: the generator has to clear the whole grid.
  std::memset(game.MazeGrid, Floor, sizeof game.MazeGrid);
  setMazeSize(side, side);
  testRandom::useCounting(seed);

  generateMaze();

  EXPECT_EQ(testRandom::draws(), rooms - 1);
  EXPECT_EQ(countCells(Floor) + countCells(Wall), kMazeCells) << "generator marks left behind";
  EXPECT_EQ(countCells(Floor), 2 * rooms - 1);
  EXPECT_EQ(floorReachableFromOrigin(), 2 * rooms - 1) << "a room is cut off";
  EXPECT_EQ(floorAdjacencies(), 2 * rooms - 2) << "the passages hold a loop";
  for (int x = 0; x < kMazeCapacity; ++x) {
    for (int y = 0; y < kMazeCapacity; ++y) {
      const bool room = x % 2 == 0 && y % 2 == 0 && x < side && y < side;
      const bool solid = x >= side - 1 || y >= side - 1 || (x % 2 == 1 && y % 2 == 1);
      if (room) {
        ASSERT_EQ(mazeCell(x, y), Floor) << "room " << x << "," << y;
      }
      if (solid) {
        ASSERT_EQ(mazeCell(x, y), Wall) << "cell " << x << "," << y;
      }
    }
  }
}

std::vector<int> evenSides() {
  std::vector<int> sides;
  for (int side = 20; side <= 100; side += 2) sides.push_back(side);
  return sides;
}

INSTANTIATE_TEST_SUITE_P(EverySideSeveralSeeds, GeneratedMaze,
                         ::testing::Combine(::testing::ValuesIn(evenSides()),
                                            ::testing::Values(1u, 77u, 20240607u, 0xDEADBEEFu)),
                         [](const ::testing::TestParamInfo<GeneratedMaze::ParamType>& info) {
                           return "Side" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST_F(MazeTest, SmallerMazeAfterLargerLeavesOnlyWallBeyondItsArea) {
  testRandom::useCounting(5);
  setMazeSize(100, 100);
  generateMaze();
  setMazeSize(20, 20);
  generateMaze();
  for (int x = 0; x < kMazeCapacity; ++x) {
    for (int y = 0; y < kMazeCapacity; ++y) {
      if (x >= 19 || y >= 19) {
        ASSERT_EQ(mazeCell(x, y), Wall) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(countCells(Floor), 199);
}

TEST_F(MazeTest, SideBelowFourCarvesOnlyTheTopLeftCell) {
  for (int side : {1, 2, 3}) {
    std::memset(game.MazeGrid, Floor, sizeof game.MazeGrid);
    setMazeSize(side, side);
    testRandom::useCounting(9);
    generateMaze();
    EXPECT_EQ(mazeCell(0, 0), Floor) << "side " << side;
    EXPECT_EQ(countCells(Wall), kMazeCells - 1) << "side " << side;
    EXPECT_EQ(testRandom::draws(), 0) << "side " << side;
  }
}

// Always taking the first candidate (left, right, up, down) from (0, 0): left
// and up are outside, so the walk runs right along row 0 to the last room, where
// only the room below is new; there left comes first, so row 2 runs back to the
// left edge, the walk goes down again, and so on: a serpentine, with no step
// back, whose connections alternate between the last room column and column 0.
TEST_F(MazeTest, ZeroSourceTakesTheFirstCandidateInOrderLeftRightUpDown) {
  testRandom::useConstant(0);
  setMazeSize(8, 8);
  generateMaze();
  const std::vector<std::string> expected = {
      ".......#", "######.#", ".......#", ".#######",
      ".......#", "######.#", ".......#", "########",
  };
  EXPECT_EQ(picture(8, 8), expected);
  EXPECT_EQ(testRandom::draws(), 15);
}

// Areas of other shapes: the walk bounds x by the width and y by the height,
// and stops when the last room is entered.
struct ShapeCase {
  int width;
  int height;
  std::vector<std::string> expected;
};

TEST_F(MazeTest, ZeroSourceOnFlatAndTallAreas) {
  const ShapeCase cases[] = {
      {10, 4, {".........#", "########.#", ".........#", "##########"}},
      {4, 10, {"...#", "##.#", "...#", ".###", "...#", "##.#", "...#", ".###", "...#", "####"}},
  };
  for (const ShapeCase& c : cases) {
    testRandom::useConstant(0);
    setMazeSize(c.width, c.height);
    generateMaze();
    EXPECT_EQ(picture(c.width, c.height), c.expected) << c.width << " x " << c.height;
    EXPECT_EQ(testRandom::draws(), (c.width / 2) * (c.height / 2) - 1);
  }
}

// 11 % n is n - 1 for every n from 1 to 4: always the last candidate. From
// (0, 0) that is down, to the bottom of column 0; there only the room to the
// right is new; from (2, 6) right and up are both new and up comes later in
// the order, so column 2 runs up to the top, and the walk snakes by columns.
TEST_F(MazeTest, LastCandidateSourceSnakesByColumns) {
  testRandom::useConstant(11);
  setMazeSize(8, 8);
  generateMaze();
  const std::vector<std::string> expected = {
      ".#...#.#", ".#.#.#.#", ".#.#.#.#", ".#.#.#.#",
      ".#.#.#.#", ".#.#.#.#", "...#...#", "########",
  };
  EXPECT_EQ(picture(8, 8), expected);
  EXPECT_EQ(testRandom::draws(), 15);
}

}  // namespace
