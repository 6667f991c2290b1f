// Building a level: its size, the maze, the hidden items, the spiders and the
// dog's start.
#include <cstring>

#include "game/levelSetup.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

constexpr int kMaxSide = 100;
constexpr int kBonesPerLevel = 6;
constexpr int kCameraOffset = 120;

// True when (x, y) is inside the maze area and open floor.
bool isFloorInArea(int x, int y) {
  if (x < 0 || x >= game.play.mazeWidth || y < 0 || y >= game.play.mazeHeight) return false;
  return mazeCell(x, y) == Floor;
}

// Picks a cell of the maze area at random, off its first column and row: x first, then y.
void pickRandomCell(int& x, int& y) {
  x = gameRandom() % (game.play.mazeWidth - 1) + 1;
  y = gameRandom() % (game.play.mazeHeight - 1) + 1;
}

// Hides `count` items of one kind, each in a niche picked at random.
void placeItems(int count, CellCode item) {
  for (int placed = 0; placed < count; ++placed) {
    int x;
    int y;
    do {
      pickRandomCell(x, y);
    } while (!isNiche(x, y));
    mazeCell(x, y) = item;
  }
}

// Scatters the spiders over the floor, one per cell, as many as the table holds.
void placeSpiders() {
  const int count =
      game.play.spiderCount < kSpiderCapacity ? game.play.spiderCount : kSpiderCapacity;
  for (int i = 0; i < count; ++i) {
    int x;
    int y;
    do {
      pickRandomCell(x, y);
    } while (mazeCell(x, y) != Floor || game.SpiderOccupancy[x * kMazeCapacity + y] != 0);
    game.SpiderOccupancy[x * kMazeCapacity + y] = static_cast<uint16_t>(i + 1);
    Spider& spider = game.SpiderTable[i];
    spider.active = 1;
    spider.x = static_cast<int16_t>(x * kCellPixels);
    spider.y = static_cast<int16_t>(y * kCellPixels);
    spider.direction = static_cast<int16_t>(gameRandom() % 4);
    spider.stepTimer = 0;
    spider.strength = static_cast<int16_t>(gameRandom() % 50 + 20);
  }
}

// Puts the dog on a floor cell drawn at random and the camera around it.
void placeDog() {
  int x;
  int y;
  do {
    pickRandomCell(x, y);
  } while (mazeCell(x, y) != Floor);
  game.play.dogX = static_cast<int16_t>(x * kCellPixels);
  game.play.dogY = static_cast<int16_t>(y * kCellPixels);
  game.play.cameraX = static_cast<int16_t>(game.play.dogX - kCameraOffset);
  game.play.cameraY = static_cast<int16_t>(game.play.dogY - kCameraOffset);
}

// Sets the maze side and the item and spider counts for the current level.
void setLevelSize() {
  const int grown = (game.play.level + 2) * 10;
  const int side = grown > kMaxSide ? kMaxSide : grown;
  const int count = static_cast<int>(static_cast<double>(side * side) * 0.025);
  game.play.mazeWidth = static_cast<int16_t>(side);
  game.play.mazeHeight = static_cast<int16_t>(side);
  game.play.foodCount = static_cast<int16_t>(count);
  game.play.poisonCount = static_cast<int16_t>(count / 2);
  game.play.spiderCount = static_cast<int16_t>(count);
}

}  // namespace

// The neighbours are looked at right, left, up, down; only cells of the maze
// area are read, so the last column and row behave alike at every side.
bool isNiche(int x, int y) {
  if (x < 0 || x >= game.play.mazeWidth || y < 0 || y >= game.play.mazeHeight) return false;
  if (mazeCell(x, y) != Wall) return false;
  return isFloorInArea(x + 1, y) || isFloorInArea(x - 1, y) || isFloorInArea(x, y - 1) ||
         isFloorInArea(x, y + 1);
}

// Builds the level whose number play.level holds; the score carries over.
void startLevel() {
  game.play.bonesNeeded = kBonesPerLevel;
  game.play.bonesFound = 0;
  game.play.poisonCarried = 0;
  game.play.moving = 0;
  game.play.showFinalScore = 0;
  game.play.fightTicks = 0;
  game.play.energy = kFullEnergy;
  setLevelSize();
  generateMaze();
  std::memset(game.SpiderOccupancy, 0, sizeof game.SpiderOccupancy);
  std::memset(game.SpiderTable, 0, sizeof game.SpiderTable);
  placeItems(game.play.bonesNeeded, Bone);
  placeItems(game.play.foodCount, Food);
  placeItems(game.play.poisonCount, Poison);
  placeSpiders();
  placeDog();
}
