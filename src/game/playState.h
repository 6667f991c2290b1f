// The game in progress: PlayState, the spiders, and the operations that set up
// a new game and each level.
#pragma once

#include <cstdint>

struct PlayState {
  int16_t level;
  int16_t mazeWidth;
  int16_t mazeHeight;
  int16_t bonesNeeded;
  int16_t bonesFound;
  int16_t foodCount;
  int16_t poisonCount;
  int16_t spiderCount;
  int16_t score;
  int16_t energy;
  int16_t poisonCarried;
  int16_t dogX;
  int16_t dogY;
  int16_t cameraX;
  int16_t cameraY;
  int16_t moveDir;
  int16_t moving;
  int16_t animFrame;
  int16_t animTicks;
  int16_t mapView;
  int16_t fightTicks;
  int16_t fightSpider;
  uint8_t showFinalScore;
};

extern PlayState play;

struct Spider {
  int16_t x;
  int16_t y;
  int16_t direction;
  int16_t active;
  int16_t stepTimer;
  int16_t strength;
};

constexpr int kSpiderCapacity = 150;
constexpr int16_t kFullEnergy = 135;

extern Spider SpiderTable[kSpiderCapacity];
extern uint16_t SpiderOccupancy[100 * 100];

void startNewGame();
void startLevel();
