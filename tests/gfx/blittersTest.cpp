// The sprite and tile blitters: sampling, mirroring, the colour key and
// clipping at every edge.
#include <gtest/gtest.h>

#include <functional>

#include "gfx/blitters.h"
#include "gfxFixtures.h"

namespace {

// Source pixels where (c + r) % 7 == 3 are the key: every blit crosses some.
bool keyedAt(int c, int r) { return (c + r) % 7 == 3; }

// The key goes in after the encoding and overwrites it. The tag differs between frames of one
// kind, so a blit that picks the wrong frame shows.
void fillSprite(const Image& image, int tag) {
  fillEncoded(image, tag);
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) {
      if (keyedAt(c, r)) image.pixels[r * image.width + c] = ColourKey;
    }
  }
}

class BlitterTest : public ::testing::Test {
 protected:
  // Dog frames take tags from 0 and spiders from 8, which keeps them apart within the 0 to 15 that
  // encodePixel allows. Tiles use 0 to 7 again, so a tile and a dog frame of the same index encode
  // alike.
  void SetUp() override {
    ASSERT_TRUE(reserveAssetMemory());
    for (int f = 0; f < kDogFrameCount; ++f) fillSprite(DogFrames[f], f);
    for (int f = 0; f < kSpiderFrameCount; ++f) fillSprite(SpiderFrames[f], 8 + f);
    for (int t = 0; t < 8; ++t) fillSprite(TileSet[t], t);
    fillFrame(kBackground);
  }
  void TearDown() override { releaseAssets(); }
};

// Where a blit should land: a size x size box at corner, destination (c, r)
// taking source (step * c, step * r), columns flipped when mirrored.
struct SpriteCase {
  const char* name;
  std::function<void()> draw;
  const Image* source;
  int cornerX, cornerY, size, step;
  bool mirrored;
  int visible;  // pixels of the box inside the frame
};

// Works backwards from a frame pixel to the source pixel that should be there. For the dog at x
// -15, frame column 0 is box column 15: it takes source column 15, or 0 when mirrored. The box
// test comes first and keeps the source index inside the image.
uint16_t expectedAt(const SpriteCase& s, int x, int y) {
  const int c = x - s.cornerX, r = y - s.cornerY;
  if (c < 0 || c >= s.size || r < 0 || r >= s.size) return kBackground;
  const int sc = s.step * (s.mirrored ? s.size - 1 - c : c), sr = s.step * r;
  const uint16_t pixel = s.source->pixels[sr * s.source->width + sc];
  return pixel == ColourKey ? kBackground : pixel;
}

TEST_F(BlitterTest, SpritesAndTilesLandWhereAndAsTheyShould) {
  // Half-size dogs and spiders take a position in full-size units and halve it towards zero: -3
  // becomes -1, -7 becomes -3, 431 becomes 215. The half tile takes frame coordinates as they are.
  // The last number is worked out by hand: the half spider at (-3, 215) shows 6 of 9 columns and 5
  // of 9 rows, so 30 pixels.
  const SpriteCase cases[] = {
      {"dog left of the frame", [] { drawDog(0, -15, 40, false); }, &DogFrames[0], -15, 40, 16, 1,
       false, 16},
      {"mirrored dog left of the frame", [] { drawDog(0, -15, 40, true); }, &DogFrames[0], -15, 40,
       16, 1, true, 16},
      {"dog above the frame", [] { drawDog(5, 80, -10, false); }, &DogFrames[5], 80, -10, 16, 1,
       false, 96},
      {"mirrored dog inside", [] { drawDog(1, 30, 30, true); }, &DogFrames[1], 30, 30, 16, 1, true,
       256},
      {"spider at the bottom right", [] { drawSpider(1, 170, 210); }, &SpiderFrames[1], 170, 210,
       18, 1, false, 60},
      {"spider wholly outside", [] { drawSpider(0, -20, -20); }, &SpiderFrames[0], -20, -20, 18, 1,
       false, 0},
      {"half dog cut on the left", [] { drawDogHalf(2, -3, 10); }, &DogFrames[2], -1, 5, 8, 2,
       false, 56},
      {"half dog", [] { drawDogHalf(3, 171, 171); }, &DogFrames[3], 85, 85, 8, 2, false, 64},
      {"half spider at the bottom left", [] { drawSpiderHalf(3, -7, 431); }, &SpiderFrames[3], -3,
       215, 9, 2, false, 30},
      {"half spider at the right", [] { drawSpiderHalf(4, 341, 0); }, &SpiderFrames[4], 170, 0, 9,
       2, false, 54},
      {"half tile, not halved", [] { drawTileHalf(3, 73, 188); }, &TileSet[3], 73, 188, 10, 2,
       false, 100},
      {"tile at the right edge", [] { drawTile(6, 156, 0); }, &TileSet[6], 156, 0, 20, 1, false,
       400},
      {"tile at the bottom", [] { drawTile(2, 0, 200); }, &TileSet[2], 0, 200, 20, 1, false, 400},
  };
  for (const SpriteCase& s : cases) {
    SCOPED_TRACE(s.name);
    fillFrame(kBackground);
    s.draw();
    int inside = 0, mismatches = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const int c = x - s.cornerX, r = y - s.cornerY;
        if (c >= 0 && c < s.size && r >= 0 && r < s.size) ++inside;
        // Each mismatch is counted, but only the first five are printed.
        if (framePixel(x, y) != expectedAt(s, x, y) && ++mismatches <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << framePixel(x, y)
                        << ", expected " << expectedAt(s, x, y);
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    // Checks the table itself: a wrong corner or size in a case would change this count.
    EXPECT_EQ(inside, s.visible);
  }
}

// The cut dog shows one source column at frame column 0: the last one, or
// with the mirror the first one.
TEST_F(BlitterTest, DogCutAtTheLeftShowsOneSourceColumn) {
  // Encoded again without key pixels, so that all 16 rows of the column can be compared.
  fillEncoded(DogFrames[0], 0);
  drawDog(0, -15, 40, false);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(framePixel(0, 40 + r), encodePixel(15, r));
  EXPECT_EQ(framePixel(1, 40), kBackground);
  fillFrame(kBackground);
  drawDog(0, -15, 40, true);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(framePixel(0, 40 + r), encodePixel(0, r));
  // Nothing wraps onto the ends of the rows above.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(framePixel(kFrameWidth - 1, 39 + r), kBackground);
}

TEST_F(BlitterTest, HalfScaleReadsOnlyEvenRowsAndColumns) {
  // Odd rows and columns all keyed: a blit that read them would skip pixels.
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      // The pixels that may be read are those with both row and column even; each names its own
      // place.
      DogFrames[0].pixels[r * 16 + c] = (r % 2 || c % 2) ? ColourKey : encodePixel(c, r);
    }
  }
  // Position (40, 60) is halved to (20, 30), and output pixel (c, r) comes from source (2c, 2r).
  drawDogHalf(0, 40, 60);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) EXPECT_EQ(framePixel(20 + c, 30 + r), encodePixel(2 * c, 2 * r));
  }
}

TEST_F(BlitterTest, AllKeySourceLeavesTheFrameAlone) {
  for (const Image& image : DogFrames) fillImage(image, ColourKey);
  for (const Image& image : SpiderFrames) fillImage(image, ColourKey);
  // TileSet[8] and TileSet[9] stay black, not keyed, and are not drawn below.
  for (int t = 0; t < 8; ++t) fillImage(TileSet[t], ColourKey);
  // Since 31 is odd and the frame has fewer than 65536 pixels, no two pixels hold the same value,
  // so even a pixel copied from elsewhere in the frame would show.
  for (int i = 0; i < kFramePixels; ++i) game.FrameBuffer[i] = static_cast<uint16_t>(i * 31);
  const std::vector<uint16_t> before = frameCopy();
  // Each blitter is called twice, and most of the second calls cross an edge, so the clipped paths
  // are held to the key as well.
  const std::pair<const char*, std::function<void()>> blits[] = {
      {"drawDog",
       [] {
         drawDog(0, 10, 10, false);
         drawDog(1, -5, 210, true);
       }},
      {"drawDogHalf",
       [] {
         drawDogHalf(2, 40, 40);
         drawDogHalf(3, 340, -4);
       }},
      {"drawSpider",
       [] {
         drawSpider(0, 100, 100);
         drawSpider(4, 165, 205);
       }},
      {"drawSpiderHalf",
       [] {
         drawSpiderHalf(1, 60, 60);
         drawSpiderHalf(2, -9, -9);
       }},
      {"drawTile",
       [] {
         drawTile(6, 40, 60);
         drawTile(7, 156, 200);
       }},
      {"drawTileHalf",
       [] {
         drawTileHalf(3, 73, 188);
         drawTileHalf(5, 0, 0);
       }},
  };
  // The frame is not restored between blitters, so one that writes makes the later ones fail too;
  // the first name reported is the one to look at.
  for (const auto& [name, blit] : blits) {
    blit();
    EXPECT_EQ(frameCopy(), before) << name;
  }
}

}  // namespace
