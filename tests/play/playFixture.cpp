// The play screen's test fixture.
#include "play/playFixture.h"

#include <cstring>

#include "core/screens.h"
#include "game/mazeGrid.h"
#include "game/playScreen.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "gfx/text.h"
#include "platform/headless/headlessControl.h"
#include "scores/highScoreTable.h"
#include "shell/frameBuffer.h"
#include "shell/gameRandom.h"

namespace playTest {
namespace {

// The source given to setRandomSource is a plain function, so the value it returns and the count
// of draws live here at namespace scope.
int32_t constantValue = 0;
long drawCount = 0;

int32_t constantSource() {
  ++drawCount;
  return constantValue;
}

// Has static storage because installDigitFont leaves BigFontAtlas pointing into it until TearDown
// clears the pointer.
uint16_t testAtlas[kAtlasWidth * kAtlasHeight];

// The colour function takes column before row, while pixels are stored row by row, with the
// image's width as the stride.
void paint(Image& image, uint16_t (*colour)(int, int, int), int index) {
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) image.pixels[r * image.width + c] = colour(index, c, r);
  }
}

// Drops the picture index so that panelColour fits the signature paint expects.
uint16_t panelPixel(int, int c, int r) { return panelColour(c, r); }

void paintFixtureImages() {
  for (int k = 0; k < 8; ++k) paint(TileSet[k], tileColour, k);
  for (int f = 0; f < kDogFrameCount; ++f) paint(DogFrames[f], dogColour, f);
  for (int f = 0; f < kSpiderFrameCount; ++f) paint(SpiderFrames[f], spiderColour, f);
  paint(statusPanel, panelPixel, 0);
  noteAssetsChanged();
}

// Characters without a case, '#' among them, become Wall. A marker such as the 's' of the
// wandering tests must therefore be replaced before the rows reach setMaze.
uint8_t codeOf(char ch) {
  switch (ch) {
    case '.': return Floor;
    case 'f': return Food;
    case 'b': return Bone;
    case 'p': return Poison;
    case 'e': return Emptied;
    default: return Wall;
  }
}

}  // namespace

uint16_t tileColour(int tile, int c, int r) {
  // Row and column get five bits each, so both must stay below 32. The + 1 keeps pixel (0, 0) of
  // tile 0 from being 0. Tile 6 at column 3, row 2 gives 7168 + 64 + 3 = 7235.
  return static_cast<uint16_t>(((tile + 1) << 10) | (r << 5) | c);
}
uint16_t dogColour(int frame, int c, int r) {
  return static_cast<uint16_t>(0x4000 | (frame << 8) | (r << 4) | c);
}
uint16_t spiderColour(int frame, int c, int r) {
  return static_cast<uint16_t>(0x6000 | (frame << 9) | (r * kSpiderSize + c));
}
uint16_t panelColour(int x, int row) {
  // The row counts from the panel's own top, which lies at screen row 176: screen row 178 is row 2
  // here.
  return static_cast<uint16_t>(0x8000 + row * kFrameWidth + x);
}
uint16_t glyphColour(int g) { return static_cast<uint16_t>(0xA000 + 0x100 * g); }

// Restarts the count too, so randomDraws() covers only the draws since the latest call.
void useConstantRandom(int32_t value) {
  constantValue = value;
  drawCount = 0;
  setRandomSource(constantSource);
}
long randomDraws() { return drawCount; }

int soundsPlayed(int clip) {
  int n = 0;
  for (int i = 0; i < headlessSoundCallCount(); ++i) n += headlessSoundCall(i).clip == clip;
  return n;
}

uint8_t referenceCell(int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= game.play.mazeWidth || cy >= game.play.mazeHeight) return Wall;
  // The grid is stored column by column with a fixed stride of kMazeCapacity, whatever the size of
  // the maze.
  return game.MazeGrid[cx * kMazeCapacity + cy];
}

int floorDiv(int a, int b) {
  const int q = a / b;
  // C++ division rounds towards zero, so an inexact quotient of operands with different signs is
  // lowered by one: -1 / 20 gives -1, while -40 / 20 stays -2.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void PlayScreenTest::SetUp() {
  headlessReset();
  resetGameState();
  // Must come before the painting, which writes through the images' pixel pointers.
  ASSERT_TRUE(reserveAssetMemory());
  paintFixtureImages();
  pickupSound.platformId = kPickupClip;
  hurtSound.platformId = kHurtClip;
  setupKeys();
  std::memset(game.MazeGrid, Wall, sizeof game.MazeGrid);
  // A sentinel that no fixture picture uses shows any pixel left undrawn.
  for (uint16_t& p : game.FrameBuffer) p = 0xFFFF;
  game.play.energy = kFullEnergy;
  game.play.bonesNeeded = 6;
  game.currentScreen = ScreenId::Play;
  useConstantRandom(0);
}

// Undoes useConstantRandom and installDigitFont, so that a test's random source and font don't
// outlast it.
void PlayScreenTest::TearDown() {
  setRandomSource(nullptr);
  BigFontAtlas = nullptr;
  std::memset(GlyphTable, 0, sizeof GlyphTable);
}

// The first row sets the width, so there must be at least one row and the others should be as
// long. Grid cells outside the given rows keep their old codes.
void PlayScreenTest::setMaze(const std::vector<std::string>& rows) {
  game.play.mazeHeight = static_cast<int16_t>(rows.size());
  game.play.mazeWidth = static_cast<int16_t>(rows[0].size());
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) mazeCell(int(x), int(y)) = codeOf(rows[y][x]);
  }
}

uint8_t PlayScreenTest::patternCell(int cx, int cy) {
  // One step right raises the code by 1 and one step down by 3, modulo 6: cell (2, 1) gives 17 % 6
  // = 5.
  return static_cast<uint8_t>((cx * 7 + cy * 3) % 6);
}

void PlayScreenTest::setPatternMaze(int w, int h) {
  game.play.mazeWidth = static_cast<int16_t>(w);
  game.play.mazeHeight = static_cast<int16_t>(h);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) mazeCell(x, y) = patternCell(x, y);
  }
}

void PlayScreenTest::placeDog(int cx, int cy) {
  game.play.dogX = static_cast<int16_t>(cx * kCellPixels);
  game.play.dogY = static_cast<int16_t>(cy * kCellPixels);
  // Puts the dog at (80, 80) on the screen, where the tests look for it. On cell (10, 10) the dog
  // is at 200 and the camera at 120.
  game.play.cameraX = static_cast<int16_t>(game.play.dogX - 80);
  game.play.cameraY = static_cast<int16_t>(game.play.dogY - 80);
}

void PlayScreenTest::placeWalledDog() {
  std::vector<std::string> rows(20, std::string(20, '#'));
  rows[10][10] = '.';
  setMaze(rows);
  placeDog(10, 10);
}

void PlayScreenTest::addSpider(int i, int x, int y, int stepTimer, int strength) {
  Spider& s = game.SpiderTable[i];
  // Clears what an earlier spider left in the slot, its direction included. Positions are maze
  // pixels, not cells.
  s = Spider{};
  s.x = static_cast<int16_t>(x);
  s.y = static_cast<int16_t>(y);
  s.active = 1;
  s.stepTimer = static_cast<int16_t>(stepTimer);
  s.strength = static_cast<int16_t>(strength);
}

void PlayScreenTest::hold(GameKey key) { handleKeyMessage(true, game.keyCodes[int(key)]); }
void PlayScreenTest::letGo(GameKey key) { handleKeyMessage(false, game.keyCodes[int(key)]); }

void PlayScreenTest::frames(int n) {
  for (int i = 0; i < n; ++i) playFrame();
}

uint16_t PlayScreenTest::pixel(int x, int y) { return game.FrameBuffer[y * kFrameWidth + x]; }

void PlayScreenTest::installDigitFont() {
  constexpr int kCellW = 16;
  constexpr int kCellH = 40;
  constexpr int kAcross = kAtlasWidth / kCellW;
  for (int d = 0; d < 10; ++d) {
    // Glyph indices start at 1, so a digit's entry differs from the 0 of a cleared table.
    GlyphTable['0' + d] = static_cast<uint8_t>(d + 1);
    const int left = kCellW * (d % kAcross);
    const int top = kCellH * (d / kAcross);
    for (int y = 0; y < kCellH; ++y) {
      for (int x = 0; x < kCellW; ++x)
        testAtlas[(top + y) * kAtlasWidth + left + x] = glyphColour(d + 1);
    }
  }
  BigFontAtlas = testAtlas;
  noteAssetsChanged();
}

}  // namespace playTest
