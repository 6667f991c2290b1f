// What the play screen shows: the camera, both maze views, the dog and the spiders.
#include <gtest/gtest.h>

#include <cstring>

#include "game/mazeGrid.h"
#include "game/mazeView.h"
#include "game/playState.h"
#include "play/playFixture.h"
#include "shell/frameBuffer.h"
#include "shell/gameRandom.h"
#include "support/caseNames.h"

namespace playTest {
namespace {

// The full view's pixel (x, y) for a camera, worked out from maze pixels.
uint16_t fullViewPixel(int cameraX, int cameraY, int x, int y) {
  const int mx = cameraX + x;
  const int my = cameraY + y;
  // floorDiv rounds down below zero too, so the offset inside the cell stays within 0 to 19. With
  // the camera at -19 and x = 0, the cell is -1 and the tile column is -19 + 20 = 1; rounding
  // towards zero would give cell 0 and column -19.
  const int cx = floorDiv(mx, kCellPixels);
  const int cy = floorDiv(my, kCellPixels);
  return tileColour(referenceCell(cx, cy), mx - cx * kCellPixels, my - cy * kCellPixels);
}

bool insideDogBox(int x, int y, int left, int top) {
  return x >= left && x < left + 20 && y >= top && y < top + 20;
}

// ---- camera -------------------------------------------------------------------

struct CameraCase {
  int distance;  // of the dog's box from the play area's left and top edges
  int after;     // the same distance after the frame
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << "distance " << c.distance; }

class CameraFollow : public PlayScreenTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraFollow, KeepsTheDogBetween59And103) {
  setPatternMaze(20, 20);
  placeDog(10, 10);
  game.play.cameraX = static_cast<int16_t>(game.play.dogX - GetParam().distance);
  game.play.cameraY = static_cast<int16_t>(game.play.dogY - GetParam().distance);
  frames(1);
  EXPECT_EQ(game.play.dogX - game.play.cameraX, GetParam().after);
  EXPECT_EQ(game.play.dogY - game.play.cameraY, GetParam().after);
}

// 59 and 103 themselves stay, and one pixel beyond either is pulled back. 120 and -40 show that a
// single frame makes the whole correction, 17 px or 99 px, rather than moving step by step.
INSTANTIATE_TEST_SUITE_P(Limits, CameraFollow,
                         ::testing::Values(CameraCase{59, 59}, CameraCase{103, 103},
                                           CameraCase{80, 80}, CameraCase{104, 103},
                                           CameraCase{58, 59}, CameraCase{120, 103},
                                           CameraCase{-40, 59}),
                         zdtest::CaseName());

TEST_F(PlayScreenTest, FirstFrameOfALevelMovesTheCameraTo103AndDrawsTheDogThere) {
  seedGameRandom(12345);
  setRandomSource(nullptr);
  game.play.level = 0;
  startLevel();
  // An empty table keeps the level's spiders off the pixels compared below and out of contact with
  // the dog.
  std::memset(game.SpiderTable, 0, sizeof game.SpiderTable);
  game.play.animFrame = 5;
  // Starting 17 px over the limit gives the frame a move to make; from 103 the checks below would
  // pass with a camera that stood still.
  ASSERT_EQ(game.play.dogX - game.play.cameraX, 120);
  frames(1);
  EXPECT_EQ(game.play.cameraX, game.play.dogX - 103);
  EXPECT_EQ(game.play.cameraY, game.play.dogY - 103);
  for (int r = 0; r < 16; ++r) {
    // The dog's image is 16 px square and sits 2 px inside its 20 px box, so it begins at 103 + 2
    // = 105.
    for (int c = 0; c < 16; ++c) ASSERT_EQ(pixel(105 + c, 105 + r), dogColour(5, c, r));
  }
  EXPECT_EQ(pixel(0, 0), fullViewPixel(game.play.cameraX, game.play.cameraY, 0, 0));
}

// ---- full view ----------------------------------------------------------------

struct ViewCase {
  int cameraX;
  int cameraY;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << "camera " << c.cameraX << ", " << c.cameraY;
}

class FullView : public PlayScreenTest, public ::testing::WithParamInterface<ViewCase> {};

// Every pixel of the play area but the dog's box, against the maze.
TEST_P(FullView, ShowsTheMazeFromTheCameraWithWallsOutside) {
  setPatternMaze(30, 25);
  const ViewCase v = GetParam();
  game.play.cameraX = static_cast<int16_t>(v.cameraX);
  game.play.cameraY = static_cast<int16_t>(v.cameraY);
  // At 80 the dog is within the camera's limits of 59 and 103, so the frame leaves the camera on
  // the case's exact origin.
  game.play.dogX = static_cast<int16_t>(v.cameraX + 80);
  game.play.dogY = static_cast<int16_t>(v.cameraY + 80);
  frames(1);
  ASSERT_EQ(game.play.cameraX, v.cameraX);
  for (int y = 0; y < 176; ++y) {
    for (int x = 0; x < 176; ++x) {
      if (insideDogBox(x, y, 80, 80)) continue;
      ASSERT_EQ(pixel(x, y), fullViewPixel(v.cameraX, v.cameraY, x, y)) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, FullView,
                         ::testing::Values(ViewCase{-19, 0}, ViewCase{-20, -40}, ViewCase{-1, -21},
                                           ViewCase{0, 0}, ViewCase{7, 13}, ViewCase{19, 39},
                                           ViewCase{500, 380}, ViewCase{-60, -59}),
                         zdtest::CaseName());

TEST_F(PlayScreenTest, CameraAtMinus19ShowsNineteenColumnsOfWall) {
  setMaze({"....", "....", "....", "...."});
  game.play.cameraX = -19;
  game.play.cameraY = 0;
  // The dog's box lands at screen 79, 60. That is within the camera's limits on both axes, so the
  // camera stays, and right of column 19, so no compared pixel is covered.
  game.play.dogX = 60;
  game.play.dogY = 60;
  frames(1);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 19; ++x) ASSERT_EQ(pixel(x, y), tileColour(Wall, x + 1, y % 20));
    ASSERT_EQ(pixel(19, y), tileColour(Floor, 0, y % 20));
  }
}

// Both views write nothing outside rows 0 to 175, whatever the origin.
TEST_F(PlayScreenTest, TheViewsWriteOnlyThePlayArea) {
  setPatternMaze(30, 30);
  const int origins[] = {-40, -39, -21, -20, -19, -1, 0, 1, 19, 20, 21, 400};
  for (int ox : origins) {
    for (int oy : origins) {
      // 0xFFFF marks untouched pixels, so the test needs tile colours that differ from it. Below
      // row 175 the mark must survive; above, every pixel must have lost it.
      for (uint16_t& p : game.FrameBuffer) p = 0xFFFF;
      drawMazeView(ox, oy);
      for (int i = 176 * kFrameWidth; i < kFramePixels; ++i) ASSERT_EQ(game.FrameBuffer[i], 0xFFFF);
      for (int i = 0; i < 176 * kFrameWidth; ++i) ASSERT_NE(game.FrameBuffer[i], 0xFFFF);
      // Marked again, or the pixels left by the maze view would hide any that the map view skips.
      for (uint16_t& p : game.FrameBuffer) p = 0xFFFF;
      drawMapView(ox, oy);
      for (int i = 176 * kFrameWidth; i < kFramePixels; ++i) ASSERT_EQ(game.FrameBuffer[i], 0xFFFF);
      for (int i = 0; i < 176 * kFrameWidth; ++i) ASSERT_NE(game.FrameBuffer[i], 0xFFFF);
    }
  }
}

// ---- map view -----------------------------------------------------------------

struct MapCase {
  int cx;
  int cy;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << "cell " << c.cx << ", " << c.cy; }

class MapView : public PlayScreenTest, public ::testing::WithParamInterface<MapCase> {};

// A standing dog's cell fills 85..94 on both axes, whatever the origin's sign;
// the cells around it follow in 10-px steps, Wall beyond the maze.
TEST_P(MapView, PutsTheDogsCellAt85AndTheHalfDogOverIt) {
  setPatternMaze(100, 100);
  const MapCase m = GetParam();
  placeDog(m.cx, m.cy);
  game.play.mapView = 1;
  game.play.animFrame = 7;  // the map's dog is image 0 whatever the heading
  frames(1);
  ASSERT_EQ(game.play.mapView, 1);
  for (int y = 0; y < 176; ++y) {
    for (int x = 0; x < 176; ++x) {
      // The 16 px dog image is halved to 8 px by taking every second pixel, 0 to 14. It starts at
      // the cell's own corner, without the full view's 2 px margin, so columns and rows 93 and 94
      // still show the cell.
      if (x >= 85 && x < 93 && y >= 85 && y < 93) {
        ASSERT_EQ(pixel(x, y), dogColour(0, 2 * (x - 85), 2 * (y - 85)));
        continue;
      }
      // Rounding down matters left of and above the dog: x = 84 gives i = -1 and c = 9, tile
      // column 18 of the neighbouring cell, where plain division would give i = 0 and c = -1.
      const int i = floorDiv(x - 85, 10);
      const int j = floorDiv(y - 85, 10);
      const int c = x - 85 - 10 * i;
      const int r = y - 85 - 10 * j;
      ASSERT_EQ(pixel(x, y), tileColour(referenceCell(m.cx + i, m.cy + j), 2 * c, 2 * r))
          << "at " << x << "," << y;
    }
  }
}

// The picture's left edge is map pixel 10 * cx - 85, so cells 8 and 9 give -5 and 5, either side
// of zero. 1 and 99 bring in the Wall before and after the maze.
INSTANTIATE_TEST_SUITE_P(Dogs, MapView,
                         ::testing::Values(MapCase{10, 10}, MapCase{1, 1}, MapCase{1, 20},
                                           MapCase{8, 9}, MapCase{99, 99}, MapCase{50, 3}),
                         zdtest::CaseName());

// ---- the dog --------------------------------------------------------------------

struct DogImageCase {
  int animFrame;
  int image;
  bool mirrored;
};

void PrintTo(const DogImageCase& c, std::ostream* os) { *os << "frame " << c.animFrame; }

class DogImage : public PlayScreenTest, public ::testing::WithParamInterface<DogImageCase> {};

TEST_P(DogImage, RightFacingFramesAreLeftFramesMirrored) {
  setPatternMaze(20, 20);
  placeDog(5, 5);
  game.play.animFrame = static_cast<int16_t>(GetParam().animFrame);
  frames(1);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      // Mirroring swaps columns within the 16 px image: screen column 0 takes source column 15.
      const int source = GetParam().mirrored ? 15 - c : c;
      ASSERT_EQ(pixel(82 + c, 82 + r), dogColour(GetParam().image, source, r));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, DogImage,
                         ::testing::Values(DogImageCase{0, 0, false}, DogImageCase{3, 3, false},
                                           DogImageCase{5, 5, false}, DogImageCase{6, 0, true},
                                           DogImageCase{7, 1, true}),
                         zdtest::CaseName());

class FightCloud : public PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(FightCloud, CoversTheWholeBoxWithARandomCloud) {
  setPatternMaze(20, 20);
  placeDog(5, 5);
  game.play.fightTicks = 1;
  addSpider(0, 300, 300, 5, 50);
  game.play.fightSpider = 0;
  game.SpiderTable[0].active = 0;
  useConstantRandom(GetParam());
  frames(1);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 20; ++c)
      ASSERT_EQ(pixel(80 + c, 80 + r), tileColour(6 + GetParam() % 2, c, r));
  }
}

INSTANTIATE_TEST_SUITE_P(Rolls, FightCloud, ::testing::Values(0, 1, 4, 7),
                         zdtest::CaseName{"roll"});

// ---- the spiders ------------------------------------------------------------------

TEST_F(PlayScreenTest, SpidersAreDrawnOverTheMazeWithARandomImage) {
  setPatternMaze(20, 20);
  placeDog(5, 5);
  addSpider(0, 140, 120);  // 40 px right of the dog, 20 px down: no contact
  useConstantRandom(8);    // image 8 % 5
  frames(1);
  for (int r = 0; r < 18; ++r) {
    // The dog is at 100 and 80 px from the camera, so the camera is at 20. The spider's box lands
    // at 120, 100, and its 18 px image sits 1 px inside that box.
    for (int c = 0; c < 18; ++c) ASSERT_EQ(pixel(121 + c, 101 + r), spiderColour(3, c, r));
  }
}

TEST_F(PlayScreenTest, SpidersInTheMapViewAreHalvedAroundTheDog) {
  setPatternMaze(20, 20);
  placeDog(5, 5);
  game.play.mapView = 1;
  addSpider(0, 140, 160);
  useConstantRandom(2);
  frames(1);
  // (40 + 171, 60 + 171) halved.
  for (int r = 0; r < 9; ++r) {
    // 171 is twice the dog's 85 plus the spider's 1 px margin. The halves 105.5 and 115.5 round
    // down, and every second image pixel is kept, 9 of the 18.
    for (int c = 0; c < 9; ++c) ASSERT_EQ(pixel(105 + c, 115 + r), spiderColour(2, 2 * c, 2 * r));
  }
}

TEST_F(PlayScreenTest, TheStatusPanelCoversSpritesBelowThePlayArea) {
  setPatternMaze(20, 20);
  placeDog(5, 5);
  addSpider(0, game.play.cameraX + 40, game.play.cameraY + 165);
  frames(1);
  // The image starts at 41, 166 and runs to row 183, so this is its column 4 and row 9. The rows
  // below can only be the panel's if the panel is drawn after the spiders.
  EXPECT_EQ(pixel(45, 175), spiderColour(0, 4, 9));
  for (int y = 176; y < 185; ++y) EXPECT_EQ(pixel(45, y), panelColour(45, y - 176));
}

// A contact in the map view closes it, but the rest of that frame's spiders
// are still drawn as the map that step 2 drew.
TEST_F(PlayScreenTest, TheMapViewHoldsForTheWholeFrameOfAContact) {
  setPatternMaze(40, 40);
  placeDog(20, 20);
  game.play.mapView = 1;
  // At 20 px the two boxes only touch edge to edge, and that counts as a contact. It takes the
  // lower slot so that the map closes before the other spider is drawn.
  addSpider(0, game.play.dogX + 20, game.play.dogY);
  addSpider(1, game.play.dogX + 140, game.play.dogY);  // shown by the map only
  useConstantRandom(0);
  frames(1);
  EXPECT_EQ(game.play.mapView, 0);
  EXPECT_EQ(game.play.fightSpider, 0);
  // (140 + 171) / 2 = 155 and (0 + 171) / 2 = 85, rounded down. The full view would put this
  // spider at column 220, beyond 175, and show nothing.
  EXPECT_EQ(pixel(155, 85), spiderColour(0, 0, 0));
}

struct VisibilityCase {
  bool map;
  int dx;  // spider position relative to the camera (full view) or the dog (map)
  int dy;
  long draws;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) {
  *os << (c.map ? "map" : "full view") << ", dx " << c.dx << ", dy " << c.dy;
}

class SpiderVisibility : public PlayScreenTest,
                         public ::testing::WithParamInterface<VisibilityCase> {};

// A spider that walks on (no choice to make) draws one random number when it
// is drawn and none otherwise.
TEST_P(SpiderVisibility, OnlyVisibleSpidersAreDrawn) {
  setPatternMaze(40, 40);
  placeDog(20, 20);
  const VisibilityCase v = GetParam();
  game.play.mapView = v.map ? 1 : 0;
  const int baseX = v.map ? game.play.dogX : game.play.cameraX;
  const int baseY = v.map ? game.play.dogY : game.play.cameraY;
  addSpider(0, baseX + v.dx, baseY + v.dy);
  useConstantRandom(0);
  frames(1);
  EXPECT_EQ(randomDraws(), v.draws);
}

// Visibility goes by the 20 px box, not the image: at -19 only the box's last column is on screen,
// and that is margin. The map's limit is 189 although (189 + 171) / 2 = 180 lies beyond column
// 175, so a spider can draw its number without putting a pixel in the picture.
INSTANTIATE_TEST_SUITE_P(
    Edges, SpiderVisibility,
    ::testing::Values(VisibilityCase{false, -20, 50, 0}, VisibilityCase{false, -19, 50, 1},
                      VisibilityCase{false, 175, 50, 1}, VisibilityCase{false, 176, 50, 0},
                      VisibilityCase{false, 50, -20, 0}, VisibilityCase{false, 50, -19, 1},
                      VisibilityCase{false, 50, 175, 1}, VisibilityCase{false, 50, 176, 0},
                      VisibilityCase{true, -190, 0, 0}, VisibilityCase{true, -189, 0, 1},
                      VisibilityCase{true, 189, 0, 1}, VisibilityCase{true, 190, 0, 0},
                      VisibilityCase{true, 0, -190, 0}, VisibilityCase{true, 0, 189, 1},
                      VisibilityCase{true, 0, 190, 0}),
    zdtest::CaseName());

}  // namespace
}  // namespace playTest
