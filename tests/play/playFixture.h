// The play screen under test: a hand-made maze, fixture pictures in every
// image slot, keys through the latch and a random source that tests choose.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/keyLatch.h"

namespace playTest {

// Fixture colours: each names its image, picture and source pixel, and none
// is the colour key or black.
uint16_t tileColour(int tile, int c, int r);
uint16_t dogColour(int frame, int c, int r);
uint16_t spiderColour(int frame, int c, int r);
uint16_t panelColour(int x, int row);
// Colour of the big font's cell for glyph index g (digits only).
uint16_t glyphColour(int g);

// Every gameRandom() from now on returns `value`; draws are counted.
void useConstantRandom(int32_t value);
long randomDraws();

// Clip ids the fixture gives the two sounds of the play screen.
constexpr int kPickupClip = 3;
constexpr int kHurtClip = 2;
int soundsPlayed(int clip);

// The cell code (Wall beyond the maze area) a reference picture expects.
uint8_t referenceCell(int cx, int cy);
// Floor division and its remainder, for maze pixels left of or above 0.
int floorDiv(int a, int b);

class PlayScreenTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Rows of the maze, row 0 first: '.' Floor, '#' Wall, 'f' Food, 'b' Bone,
  // 'p' Poison, 'e' Emptied.
  static void setMaze(const std::vector<std::string>& rows);
  // A w x h maze whose cell codes follow a pattern of all six codes.
  static void setPatternMaze(int w, int h);
  static uint8_t patternCell(int cx, int cy);
  // The dog standing on cell (cx, cy), the camera where it need not move.
  static void placeDog(int cx, int cy);
  // The dog at (200, 200) in a 20 x 20 maze of walls but its own cell.
  static void placeWalledDog();
  static void addSpider(int i, int x, int y, int stepTimer = 5, int strength = 30);

  static void hold(GameKey key);
  static void letGo(GameKey key);
  static void frames(int n);
  static uint16_t pixel(int x, int y);
  // A fake big font in which digit d draws a solid cell of glyphColour(d + 1).
  static void installDigitFont();
};

}  // namespace playTest
