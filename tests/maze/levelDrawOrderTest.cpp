// The order of a level's random draws, read back from a script of chosen
// numbers: maze, bones, food, poison, spiders (position, heading, strength),
// dog; x before y; every rejection draws both coordinates again.
#include <gtest/gtest.h>

#include <vector>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "maze/testRandom.h"

namespace {

// Level 0 is 20 x 20, so coordinates are drawn as n % 19 + 1. Each value
// here is a few rounds of 19 above the cell it picks, so the remainder counts.
void pushCell(std::vector<int32_t>& script, int x, int y) {
  script.push_back(x - 1 + 19 * 3);
  script.push_back(y - 1 + 19 * 5);
}

// With the maze drawn from zeros the floor is a serpentine (see the generator
// tests): every even row open from column 0 to 18, the odd rows solid but for
// one connecting cell, column 18 on rows 1, 5, 9, ... and column 0 on rows 3,
// 7, ...; so every wall cell of an odd row but those is a niche, and (19, 3)
// is a wall without open floor beside it.
class LevelDrawOrder : public ::testing::Test {
 protected:
  void TearDown() override { testRandom::restore(); }
};

TEST_F(LevelDrawOrder, EveryDrawGoesWhereTheStepsSay) {
  std::vector<int32_t> script(99, 0);
  // Bones: refused on floor, on a wall with no floor beside it, and on a bone.
  pushCell(script, 3, 2);
  pushCell(script, 19, 3);
  pushCell(script, 1, 1);
  pushCell(script, 1, 1);
  for (int x = 2; x <= 6; ++x) pushCell(script, x, 1);
  // Food: two in the solid last column, one in the solid last row, then row 3.
  pushCell(script, 19, 4);
  pushCell(script, 19, 2);
  pushCell(script, 7, 19);
  for (int x = 1; x <= 7; ++x) pushCell(script, x, 3);
  // Poison, refused where food lies.
  pushCell(script, 1, 3);
  for (int x = 1; x <= 5; ++x) pushCell(script, x, 5);
  // Spider 0: refused on a bone; its heading and strength follow its cell.
  pushCell(script, 5, 1);
  pushCell(script, 2, 2);
  script.push_back(7);
  script.push_back(149);
  // Spider 1: refused on spider 0's cell.
  pushCell(script, 2, 2);
  pushCell(script, 4, 2);
  script.push_back(4);
  script.push_back(50);
  for (int i = 2; i < 10; ++i) {
    pushCell(script, 2 * i - 2, 4);
    script.push_back(i);
    script.push_back(i);
  }
  // The dog: refused on a bone, then allowed on spider 0's cell.
  pushCell(script, 6, 1);
  pushCell(script, 2, 2);

  testRandom::useScript(script);
  game.play.level = 0;
  startLevel();

  EXPECT_EQ(testRandom::scriptLeft(), 0u);
  EXPECT_EQ(testRandom::overrun(), 0);
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(mazeCell(x, 1), Bone) << x;
  EXPECT_EQ(mazeCell(19, 4), Food);
  EXPECT_EQ(mazeCell(19, 2), Food);
  EXPECT_EQ(mazeCell(7, 19), Food);
  for (int x = 1; x <= 7; ++x) EXPECT_EQ(mazeCell(x, 3), Food) << x;
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(mazeCell(x, 5), Poison) << x;
  EXPECT_EQ(mazeCell(3, 2), Floor);
  EXPECT_EQ(mazeCell(19, 3), Wall);

  const Spider& first = game.SpiderTable[0];
  EXPECT_EQ(first.x, 40);
  EXPECT_EQ(first.y, 40);
  EXPECT_EQ(first.direction, 3);
  EXPECT_EQ(first.strength, 69);
  const Spider& second = game.SpiderTable[1];
  EXPECT_EQ(second.x, 80);
  EXPECT_EQ(second.y, 40);
  EXPECT_EQ(second.direction, 0);
  EXPECT_EQ(second.strength, 20);
  for (int i = 2; i < 10; ++i) {
    EXPECT_EQ(game.SpiderTable[i].x, (2 * i - 2) * 20) << i;
    EXPECT_EQ(game.SpiderTable[i].y, 80) << i;
    EXPECT_EQ(game.SpiderTable[i].direction, i % 4) << i;
    EXPECT_EQ(game.SpiderTable[i].strength, i + 20) << i;
  }
  EXPECT_EQ(game.play.dogX, 40);
  EXPECT_EQ(game.play.dogY, 40);
  EXPECT_EQ(game.play.cameraX, -80);
  EXPECT_EQ(game.play.cameraY, -80);
}

}  // namespace
