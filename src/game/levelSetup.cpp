// Building a level: its size, the maze, the hidden items, the spiders and the
// dog's start.
#include <cstring>

#include "game/levelAhead.h"
#include "game/levelBuild.h"
#include "game/levelSetup.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "shell/gameRandom.h"

namespace {

constexpr int kMaxSide = 100;
constexpr int kCameraOffset = 120;

// True when (x, y) is inside the maze area and open floor.
bool isFloorInArea(const LevelSite& site, int x, int y) {
  if (x < 0 || x >= site.width || y < 0 || y >= site.height) return false;
  return site.grid[x * kMazeCapacity + y] == Floor;
}

// Picks a cell of the maze area at random, off its first column and row: x first, then y.
void pickRandomCell(LevelSite& site, int& x, int& y) {
  x = gameRandomFrom(site.random) % (site.width - 1) + 1;
  y = gameRandomFrom(site.random) % (site.height - 1) + 1;
}

uint8_t& cellOf(LevelSite& site, int x, int y) { return site.grid[x * kMazeCapacity + y]; }

// Sets the maze side and the item and spider counts for `level`.
void setLevelSize(int level, LevelSite& site) {
  const int side = levelSide(level);
  const int count = static_cast<int>(static_cast<double>(side * side) * 0.025);
  site.width = static_cast<int16_t>(side);
  site.height = static_cast<int16_t>(side);
  site.foodCount = static_cast<int16_t>(count);
  site.poisonCount = static_cast<int16_t>(count / 2);
  site.spiderCount = static_cast<int16_t>(count);
}

// The game's own grids, drawing from the game's generator.
LevelSite gameSite() {
  return {game.MazeGrid,
          game.SpiderOccupancy,
          game.SpiderTable,
          &game.randomState,
          0,
          0,
          0,
          0,
          0,
          0,
          0};
}

// What a built level gives the play state beside its grids.
void takeLevelFacts(const LevelSite& site) {
  game.play.mazeWidth = site.width;
  game.play.mazeHeight = site.height;
  game.play.foodCount = site.foodCount;
  game.play.poisonCount = site.poisonCount;
  game.play.spiderCount = site.spiderCount;
  game.play.dogX = site.dogX;
  game.play.dogY = site.dogY;
  game.play.cameraX = static_cast<int16_t>(site.dogX - kCameraOffset);
  game.play.cameraY = static_cast<int16_t>(site.dogY - kCameraOffset);
}

// The builder of a level built at once; static, as its walk's trail is more
// than a frame's stack should hold.
LevelBuilder direct;

}  // namespace

int levelSide(int level) {
  const int grown = (level + 2) * 10;
  return grown > kMaxSide ? kMaxSide : grown;
}

bool isNicheOf(const LevelSite& site, int x, int y) {
  if (x < 0 || x >= site.width || y < 0 || y >= site.height) return false;
  if (site.grid[x * kMazeCapacity + y] != Wall) return false;
  return isFloorInArea(site, x + 1, y) || isFloorInArea(site, x - 1, y) ||
         isFloorInArea(site, x, y - 1) || isFloorInArea(site, x, y + 1);
}

// The neighbours are looked at right, left, up, down; only cells of the maze
// area are read, so the last column and row behave alike at every side.
bool isNiche(int x, int y) {
  LevelSite site = gameSite();
  site.width = game.play.mazeWidth;
  site.height = game.play.mazeHeight;
  return isNicheOf(site, x, y);
}

void LevelBuilder::begin(int level, const LevelSite& site) {
  site_ = site;
  setLevelSize(level, site_);
  beginMazeWalk(walk_, site_);
  phase_ = Phase::Maze;
  placed_ = 0;
}

// Hides `count` items of one kind, each in a niche picked at random.
bool LevelBuilder::placeItems(int count, uint8_t item, int& budget) {
  for (; placed_ < count; ++placed_) {
    if (budget <= 0) return false;
    int x;
    int y;
    do {
      pickRandomCell(site_, x, y);
      --budget;
    } while (!isNicheOf(site_, x, y));
    cellOf(site_, x, y) = item;
  }
  placed_ = 0;
  return true;
}

// Scatters the spiders over the floor, one per cell, as many as the table holds.
bool LevelBuilder::placeSpiders(int& budget) {
  const int count = site_.spiderCount < kSpiderCapacity ? site_.spiderCount : kSpiderCapacity;
  for (; placed_ < count; ++placed_) {
    if (budget <= 0) return false;
    int x;
    int y;
    do {
      pickRandomCell(site_, x, y);
      --budget;
    } while (cellOf(site_, x, y) != Floor || site_.occupancy[x * kMazeCapacity + y] != 0);
    site_.occupancy[x * kMazeCapacity + y] = static_cast<uint16_t>(placed_ + 1);
    Spider& spider = site_.spiders[placed_];
    spider.active = 1;
    spider.x = static_cast<int16_t>(x * kCellPixels);
    spider.y = static_cast<int16_t>(y * kCellPixels);
    spider.direction = static_cast<int16_t>(gameRandomFrom(site_.random) % 4);
    spider.stepTimer = 0;
    spider.strength = static_cast<int16_t>(gameRandomFrom(site_.random) % 50 + 20);
  }
  placed_ = 0;
  return true;
}

// Puts the dog on a floor cell drawn at random.
void LevelBuilder::placeDog() {
  int x;
  int y;
  do {
    pickRandomCell(site_, x, y);
  } while (cellOf(site_, x, y) != Floor);
  site_.dogX = static_cast<int16_t>(x * kCellPixels);
  site_.dogY = static_cast<int16_t>(y * kCellPixels);
}

bool LevelBuilder::advance(int& budget) {
  switch (phase_) {
    case Phase::Maze:
      if (!stepMazeWalk(walk_, site_, budget)) return false;
      std::memset(site_.occupancy, 0, sizeof(uint16_t) * kMazeCells);
      std::memset(site_.spiders, 0, sizeof(Spider) * kSpiderCapacity);
      phase_ = Phase::Bones;
      [[fallthrough]];
    case Phase::Bones:
      if (!placeItems(kBonesPerLevel, Bone, budget)) return false;
      phase_ = Phase::Food;
      [[fallthrough]];
    case Phase::Food:
      if (!placeItems(site_.foodCount, Food, budget)) return false;
      phase_ = Phase::Poison;
      [[fallthrough]];
    case Phase::Poison:
      if (!placeItems(site_.poisonCount, Poison, budget)) return false;
      phase_ = Phase::Spiders;
      [[fallthrough]];
    case Phase::Spiders:
      if (!placeSpiders(budget)) return false;
      phase_ = Phase::Dog;
      [[fallthrough]];
    case Phase::Dog:
      placeDog();
      phase_ = Phase::Done;
      [[fallthrough]];
    case Phase::Done: return true;
  }
  return true;
}

void prepareLevelBuilding() {
  prepareLevelsAhead();
  direct = LevelBuilder{};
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
  if (const LevelSite* built = takeLevelBuiltAhead(game.play.level)) {
    takeLevelFacts(*built);
    return;
  }
  direct.begin(game.play.level, gameSite());
  int budget = kWholeLevel;
  direct.advance(budget);
  takeLevelFacts(direct.site());
}
