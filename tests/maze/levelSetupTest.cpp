// Level set-up: sizes and counts per level, where items, spiders and the dog
// may start, and what a new level or a new game resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/screens.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "maze/mazeChecks.h"
#include "maze/testRandom.h"
#include "support/caseNames.h"

namespace {

// Runs startLevel and startNewGame and checks the global game state they leave. LevelSetup covers
// ten levels with three seeds each: SetUp dirties the spider data, build makes the level and then
// the bare maze beneath it, and the tests compare the two. GameStart sets play fields to values
// unlike their reset ones, starts a level or a game, and checks which survive. The level must be
// set before startLevel, and the random source is put back after each test.
struct LevelCase {
  int level;
  int side;
  // Expected number of food cells and also of spiderCount.
  int count;
  int poison;
  // Spiders really on the grid, at most 150: level 6 has a spiderCount of 160 but 150 active
  // records.
  int spidersPlaced;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase; without it a failure prints the struct as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

// Sizes grow by 10 cells a level up to 100; count is 2.5 % of the cells,
// truncated (30 x 30 gives 22.5, so 22 and poison 11).
constexpr LevelCase kLevels[] = {
    {0, 20, 10, 5, 10},      {1, 30, 22, 11, 22},     {2, 40, 40, 20, 40},   {3, 50, 62, 31, 62},
    {4, 60, 90, 45, 90},     {5, 70, 122, 61, 122},   {6, 80, 160, 80, 150}, {7, 90, 202, 101, 150},
    {8, 100, 250, 125, 150}, {9, 100, 250, 125, 150},
};

bool isItem(uint8_t cell) { return cell == Bone || cell == Food || cell == Poison; }

// The bounds come first so that mazeCell is not asked about a cell outside the area. At side 100,
// the cell below the last row would be the top of the next column.
bool floorInArea(int x, int y, int side) {
  return x >= 0 && y >= 0 && x < side && y < side && mazeCell(x, y) == Floor;
}

class LevelSetup : public ::testing::TestWithParam<std::tuple<LevelCase, uint32_t>> {
 protected:
  void SetUp() override {
    // Leftovers of an earlier level that must not survive.
    std::memset(game.SpiderTable, 0x55, sizeof game.SpiderTable);
    // Stale entries all over the table; any that startLevel leaves behind raises the occupied
    // count in the spider test.
    for (int i = 0; i < 100 * 100; i += 7) game.SpiderOccupancy[i] = 3;
  }
  void TearDown() override { testRandom::restore(); }

  // Builds the level, and the maze it was built on by generating it again
  // from the same random numbers.
  void build(const LevelCase& c, uint32_t seed) {
    game.play.level = static_cast<int16_t>(c.level);
    testRandom::useCounting(seed);
    startLevel();
    // Saved now because generateMaze below overwrites the grid.
    built.assign(game.MazeGrid, game.MazeGrid + kMazeCells);
    // Restarting the numbers gives generateMaze the draws startLevel used. This works only while
    // the maze is the first thing startLevel draws; a draw added before it would make bare a
    // different maze.
    testRandom::useCounting(seed);
    setMazeSize(c.side, c.side);
    generateMaze();
    bare.assign(game.MazeGrid, game.MazeGrid + kMazeCells);
    // The tests read the finished level through mazeCell and countCells, so it goes back into the
    // grid.
    std::copy(built.begin(), built.end(), game.MazeGrid);
  }

  std::vector<uint8_t> built;
  std::vector<uint8_t> bare;
};

TEST_P(LevelSetup, SizesAndCountsFollowTheLevel) {
  const auto [c, seed] = GetParam();
  build(c, seed);
  EXPECT_EQ(game.play.mazeWidth, c.side);
  EXPECT_EQ(game.play.mazeHeight, c.side);
  EXPECT_EQ(game.play.foodCount, c.count);
  EXPECT_EQ(game.play.poisonCount, c.poison);
  EXPECT_EQ(game.play.spiderCount, c.count);
  EXPECT_EQ(game.play.bonesNeeded, 6);
  // Exact cell counts also show that no item replaced another: food put on a bone would leave five
  // bones.
  EXPECT_EQ(countCells(Bone), 6);
  EXPECT_EQ(countCells(Food), c.count);
  EXPECT_EQ(countCells(Poison), c.poison);
  // Summing counts the spiders because active is 0 or 1; a record still holding 0x55 bytes would
  // push the sum far too high.
  int active = 0;
  for (const Spider& s : game.SpiderTable) active += s.active;
  EXPECT_EQ(active, c.spidersPlaced);
}

TEST_P(LevelSetup, ItemsSitInNichesAndLeaveTheCorridorsAlone) {
  const auto [c, seed] = GetParam();
  build(c, seed);
  // Covers the full capacity, not just the level's side, so a write outside the area is caught
  // too.
  for (int x = 0; x < kMazeCapacity; ++x) {
    for (int y = 0; y < kMazeCapacity; ++y) {
      const int i = x * kMazeCapacity + y;
      if (!isItem(built[i])) {
        ASSERT_EQ(built[i], bare[i]) << "cell " << x << "," << y << " changed";
        continue;
      }
      ASSERT_EQ(bare[i], Wall) << "item on open cell " << x << "," << y;
      // Row 0 and column 0 never receive items, as coordinates are drawn from 1 to side - 1.
      ASSERT_TRUE(x >= 1 && y >= 1 && x < c.side && y < c.side) << x << "," << y;
      ASSERT_TRUE(floorInArea(x + 1, y, c.side) || floorInArea(x - 1, y, c.side) ||
                  floorInArea(x, y - 1, c.side) || floorInArea(x, y + 1, c.side))
          << "item out of reach at " << x << "," << y;
    }
  }
}

TEST_P(LevelSetup, SpidersStartAloneOnFloorWithFreshRecords) {
  const auto [c, seed] = GetParam();
  build(c, seed);
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < kSpiderCapacity; ++i) {
    const Spider& s = game.SpiderTable[i];
    // Placed spiders fill the table from the front; every record after them must be all zero bytes
    // despite the 0x55 filling.
    if (i >= c.spidersPlaced) {
      const Spider empty{};
      ASSERT_EQ(std::memcmp(&s, &empty, sizeof s), 0) << "record " << i << " not cleared";
      continue;
    }
    ASSERT_EQ(s.active, 1) << i;
    ASSERT_EQ(s.stepTimer, 0) << i;
    ASSERT_GE(s.strength, 20) << i;
    ASSERT_LE(s.strength, 69) << i;
    ASSERT_GE(s.direction, 0) << i;
    ASSERT_LE(s.direction, 3) << i;
    // Positions count 20 to a cell. The remainder is checked before dividing, since 45 / 20 would
    // pass as cell 2.
    ASSERT_EQ(s.x % 20, 0) << i;
    ASSERT_EQ(s.y % 20, 0) << i;
    const int x = s.x / 20;
    const int y = s.y / 20;
    ASSERT_TRUE(x >= 1 && y >= 1 && x < c.side && y < c.side) << i << " at " << x << "," << y;
    ASSERT_EQ(mazeCell(x, y), Floor) << i;
    ASSERT_TRUE(cells.insert({x, y}).second) << "two spiders on " << x << "," << y;
    // The table holds the record number plus one, which leaves 0 to mean an empty cell.
    ASSERT_EQ(game.SpiderOccupancy[x * kMazeCapacity + y], i + 1);
  }
  // Each spider's own entry is checked above, so an equal total proves there are no others.
  int occupied = 0;
  for (uint16_t entry : game.SpiderOccupancy) occupied += entry != 0;
  EXPECT_EQ(occupied, c.spidersPlaced);
}

TEST_P(LevelSetup, DogStartsOnFloorWithTheCameraAroundIt) {
  const auto [c, seed] = GetParam();
  build(c, seed);
  ASSERT_EQ(game.play.dogX % 20, 0);
  ASSERT_EQ(game.play.dogY % 20, 0);
  const int x = game.play.dogX / 20;
  const int y = game.play.dogY / 20;
  EXPECT_TRUE(x >= 1 && y >= 1 && x < c.side && y < c.side) << x << "," << y;
  EXPECT_EQ(mazeCell(x, y), Floor);
  // 120 is six cells. Near the top or left edge the camera goes negative: a dog at 40 gives -80.
  EXPECT_EQ(game.play.cameraX, game.play.dogX - 120);
  EXPECT_EQ(game.play.cameraY, game.play.dogY - 120);
}

INSTANTIATE_TEST_SUITE_P(LevelsZeroToNine, LevelSetup,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Values(3u, 4242u, 0x9E3779B9u)),
                         [](const ::testing::TestParamInfo<LevelSetup::ParamType>& info) {
                           // Gives names such as Level0Seed3. GoogleTest wants them unique and
                           // made of letters, digits and underscores.
                           return "Level" + std::to_string(std::get<0>(info.param).level) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

class GameStart : public ::testing::Test {
 protected:
  void SetUp() override { testRandom::useCounting(11); }
  void TearDown() override { testRandom::restore(); }
};

TEST_F(GameStart, StartLevelKeepsTheScoreAndRefreshesTheDog) {
  game.play.level = 2;
  startLevel();
  game.play.score = 1234;
  game.play.energy = 3;
  game.play.bonesFound = 5;
  game.play.poisonCarried = 2;
  game.play.moving = 1;
  game.play.fightTicks = 9;
  game.play.showFinalScore = 1;
  game.play.moveDir = 3;
  game.play.animFrame = 2;
  game.play.animTicks = 4;
  game.play.mapView = 1;
  game.play.fightSpider = 17;
  // startLevel builds whatever level is set here and does not advance it.
  game.play.level = 3;
  startLevel();
  EXPECT_EQ(game.play.score, 1234);
  EXPECT_EQ(game.play.energy, 135);
  EXPECT_EQ(game.play.bonesNeeded, 6);
  EXPECT_EQ(game.play.bonesFound, 0);
  EXPECT_EQ(game.play.poisonCarried, 0);
  EXPECT_EQ(game.play.moving, 0);
  EXPECT_EQ(game.play.fightTicks, 0);
  EXPECT_EQ(game.play.showFinalScore, 0);
  // The dog's heading, its picture and the view mode carry over.
  EXPECT_EQ(game.play.moveDir, 3);
  EXPECT_EQ(game.play.animFrame, 2);
  EXPECT_EQ(game.play.animTicks, 4);
  EXPECT_EQ(game.play.mapView, 1);
  EXPECT_EQ(game.play.fightSpider, 17);
  EXPECT_EQ(game.play.level, 3);
  EXPECT_EQ(game.play.mazeWidth, 50);
}

TEST_F(GameStart, NewGameAfterAHigherLevelStartsAtLevelZero) {
  // Leaves a 90 x 90 maze and 150 spiders behind for the new game to replace.
  game.play.level = 7;
  startLevel();
  game.play.score = 999;
  game.play.energy = 1;
  game.play.moveDir = 2;
  game.play.animFrame = 1;
  game.play.animTicks = 3;
  game.play.mapView = 1;
  game.play.showFinalScore = 1;
  game.play.fightTicks = 6;
  game.play.fightSpider = 12;
  game.currentScreen = ScreenId::HighScores;
  game.quitRequested = 1;
  startNewGame();
  EXPECT_EQ(game.currentScreen, ScreenId::Play);
  EXPECT_EQ(game.quitRequested, 0);
  EXPECT_EQ(game.play.level, 0);
  EXPECT_EQ(game.play.mazeWidth, 20);
  EXPECT_EQ(game.play.mazeHeight, 20);
  EXPECT_EQ(game.play.score, 0);
  EXPECT_EQ(game.play.energy, 135);
  EXPECT_EQ(game.play.moveDir, 0);
  // Unlike startLevel, a new game also resets heading, picture and view; the picture restarts at
  // 5, not 0.
  EXPECT_EQ(game.play.animFrame, 5);
  EXPECT_EQ(game.play.animTicks, 0);
  EXPECT_EQ(game.play.mapView, 0);
  EXPECT_EQ(game.play.showFinalScore, 0);
  EXPECT_EQ(game.play.fightTicks, 0);
  // Neither kind of start touches fightSpider.
  EXPECT_EQ(game.play.fightSpider, 12);
  // A 20 x 20 maze has 10 x 10 = 100 rooms joined by 99 passages, so 199 floor cells. Items
  // replace walls and do not lower this.
  EXPECT_EQ(countCells(Floor), 199);
  int active = 0;
  for (const Spider& s : game.SpiderTable) active += s.active;
  EXPECT_EQ(active, 10);
}

}  // namespace
