// Drawing the maze into the play area, opaque, at full and at half scale.
#include "game/mazeView.h"

#include <cstdint>
#include <cstring>

#include "game/mazeArea.h"
#include "gfx/assetCatalogue.h"
#include "shell/frameBuffer.h"

namespace {

constexpr int kFullCells = 10;  // a 176-px window never spans more than ten cells
constexpr int kMapCells = 19;
constexpr int kHalfTile = kTileSize / 2;

// The first cell at or before maze pixel `origin`.
int firstCell(int origin) {
  return origin / kCellPixels - (origin < 0 ? 1 : 0);
}

// One row of a full-scale tile, tested pixel by pixel against the play area.
void copyClippedRun(const uint16_t* source, uint16_t* row, int x) {
  for (int c = 0; c < kTileSize; ++c) {
    const int px = x + c;
    if (px >= 0 && px < kPlayAreaWidth) row[px] = source[c];
  }
}

// The tiles of the ten cells of row cy from column cx0, Wall beyond the maze.
void fetchRowTiles(int cx0, int cy, const uint16_t* tiles[kFullCells]) {
  for (int i = 0; i < kFullCells; ++i) tiles[i] = TileSet[cellOrWall(cx0 + i, cy)].pixels;
}

// One frame row of the full view: row r of each of the ten tiles. x0 lies in
// -20..0, so columns 1 to 7 are always wholly inside and copied whole.
void drawFullRow(const uint16_t* const tiles[kFullCells], int r, int x0, uint16_t* row) {
  const int offset = r * kTileSize;
  copyClippedRun(tiles[0] + offset, row, x0);
  for (int i = 1; i <= 7; ++i) {
    std::memcpy(row + x0 + i * kTileSize, tiles[i] + offset, kTileSize * sizeof(uint16_t));
  }
  copyClippedRun(tiles[8] + offset, row, x0 + 8 * kTileSize);
  copyClippedRun(tiles[9] + offset, row, x0 + 9 * kTileSize);
}

// Every tile at half scale (every second pixel of every second row), made from
// the pictures as they are at the start of each map frame.
struct HalfTiles {
  uint16_t pixels[kTileCount][kHalfTile * kHalfTile];
};

void prepareHalfTiles(HalfTiles* half) {
  for (int t = 0; t < kTileCount; ++t) {
    for (int r = 0; r < kHalfTile; ++r) {
      for (int c = 0; c < kHalfTile; ++c) {
        half->pixels[t][r * kHalfTile + c] = TileSet[t].pixels[2 * r * kTileSize + 2 * c];
      }
    }
  }
}

// One 10 x 10 half-scale tile at (x, y), cut to the play area, row by row.
void drawHalfTile(const uint16_t* half, int x, int y) {
  const int c0 = x < 0 ? -x : 0;
  const int c1 = x + kHalfTile > kPlayAreaWidth ? kPlayAreaWidth - x : kHalfTile;
  const int r0 = y < 0 ? -y : 0;
  const int r1 = y + kHalfTile > kPlayAreaHeight ? kPlayAreaHeight - y : kHalfTile;
  if (c1 <= c0) return;
  for (int r = r0; r < r1; ++r) {
    std::memcpy(game.FrameBuffer + (y + r) * kFrameWidth + x + c0, half + r * kHalfTile + c0,
                static_cast<size_t>(c1 - c0) * sizeof(uint16_t));
  }
}

}  // namespace

void drawMazeView(int cameraX, int cameraY) {
  const int cx0 = firstCell(cameraX);
  const int cy0 = firstCell(cameraY);
  const int x0 = kCellPixels * cx0 - cameraX;
  const int y0 = kCellPixels * cy0 - cameraY;
  const uint16_t* tiles[kFullCells];
  for (int j = 0; j < kFullCells; ++j) {
    fetchRowTiles(cx0, cy0 + j, tiles);
    for (int r = 0; r < kTileSize; ++r) {
      const int y = y0 + j * kTileSize + r;
      if (y < 0) continue;
      if (y >= kPlayAreaHeight) return;
      drawFullRow(tiles, r, x0, game.FrameBuffer + y * kFrameWidth);
    }
  }
}

void drawMapView(int originX, int originY) {
  const int cx0 = firstCell(originX);
  const int cy0 = firstCell(originY);
  const int x0 = kHalfTile * cx0 - (kHalfTile * originX) / kCellPixels;
  const int y0 = kHalfTile * cy0 - (kHalfTile * originY) / kCellPixels;
  HalfTiles half;
  prepareHalfTiles(&half);
  for (int j = 0; j < kMapCells; ++j) {
    for (int i = 0; i < kMapCells; ++i) {
      const uint16_t* tile = half.pixels[cellOrWall(cx0 + i, cy0 + j)];
      drawHalfTile(tile, x0 + kHalfTile * i, y0 + kHalfTile * j);
    }
  }
}
