// The generator's test for an unvisited room, and the level's test for a niche:
// which neighbours count, and that nothing beyond the maze area is read.
#include <gtest/gtest.h>

#include <cstring>

#include "game/levelSetup.h"
#include "game/mazeGrid.h"
#include "maze/mazeChecks.h"

namespace {

struct Offset {
  int dx;
  int dy;
};
constexpr Offset kNeighbours[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

class CellTest : public ::testing::Test {
 protected:
  void SetUp() override { solidGrid(); }
  // An 8 x 8 area of solid wall in a grid of wall.
  static void solidGrid() {
    std::memset(game.MazeGrid, Wall, sizeof game.MazeGrid);
    setMazeSize(8, 8);
  }
};

TEST_F(CellTest, EnclosedIsFalseOutsideTheArea) {
  for (Offset cell :
       {Offset{-1, 0}, Offset{8, 0}, Offset{0, -1}, Offset{0, 8}, Offset{-2, 4}, Offset{3, 10}}) {
    EXPECT_FALSE(isEnclosedCell(cell.dx, cell.dy)) << cell.dx << "," << cell.dy;
  }
}

TEST_F(CellTest, EnclosedCountsTheAreaEdgeAsWallAndIgnoresTheCellItself) {
  mazeCell(0, 0) = Floor;
  mazeCell(7, 7) = Floor;
  EXPECT_TRUE(isEnclosedCell(0, 0));
  EXPECT_TRUE(isEnclosedCell(7, 7));
  EXPECT_TRUE(isEnclosedCell(4, 4));
}

TEST_F(CellTest, EnclosedIsFalseWhenAnyNeighbourIsOpen) {
  for (Offset n : kNeighbours) {
    for (uint8_t open : {uint8_t{Floor}, uint8_t{Food}, uint8_t{BackUp}, uint8_t{Origin}}) {
      solidGrid();
      mazeCell(4 + n.dx, 4 + n.dy) = open;
      EXPECT_FALSE(isEnclosedCell(4, 4)) << n.dx << "," << n.dy << " holds " << int{open};
    }
  }
}

TEST_F(CellTest, EnclosedReadsNothingBeyondTheArea) {
  mazeCell(8, 3) = Floor;
  mazeCell(3, 8) = Floor;
  EXPECT_TRUE(isEnclosedCell(7, 3));
  EXPECT_TRUE(isEnclosedCell(3, 7));
  // At full size the cell below the last row is the next column's top cell,
  // and the one right of the last column is past the end of the grid.
  setMazeSize(100, 100);
  mazeCell(6, 0) = Floor;
  EXPECT_TRUE(isEnclosedCell(5, 99));
  EXPECT_TRUE(isEnclosedCell(99, 0));
  EXPECT_TRUE(isEnclosedCell(99, 99));
}

TEST_F(CellTest, NicheIsAWallNextToFloorInAnyDirection) {
  EXPECT_FALSE(isNiche(4, 4));
  for (Offset n : kNeighbours) {
    solidGrid();
    mazeCell(4 + n.dx, 4 + n.dy) = Floor;
    EXPECT_TRUE(isNiche(4, 4)) << n.dx << "," << n.dy;
    for (uint8_t taken : {uint8_t{Floor}, uint8_t{Bone}, uint8_t{Food}, uint8_t{Poison}}) {
      mazeCell(4, 4) = taken;
      EXPECT_FALSE(isNiche(4, 4)) << "cell holds " << int{taken};
    }
  }
}

TEST_F(CellTest, NicheIgnoresOpenCellsThatAreNotFloor) {
  for (Offset n : kNeighbours) mazeCell(4 + n.dx, 4 + n.dy) = Bone;
  EXPECT_FALSE(isNiche(4, 4));
}

TEST_F(CellTest, NicheNeverCountsCellsBeyondTheAreaAsFloor) {
  mazeCell(8, 3) = Floor;
  mazeCell(3, 8) = Floor;
  EXPECT_FALSE(isNiche(7, 3));
  EXPECT_FALSE(isNiche(3, 7));
  // The last row and column at side 100: nothing below or to the right.
  setMazeSize(100, 100);
  mazeCell(6, 0) = Floor;
  EXPECT_FALSE(isNiche(5, 99));
  EXPECT_FALSE(isNiche(99, 0));
  EXPECT_FALSE(isNiche(99, 99));
  mazeCell(98, 99) = Floor;
  EXPECT_TRUE(isNiche(99, 99));
}

}  // namespace
