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
int firstCell(int origin) { return origin / kCellPixels - (origin < 0 ? 1 : 0); }

// The frame rows of one cell row are laid out whole in a scratch band, tile
// after tile, and the play area's window of each row copied once, so no pixel
// needs clipping. A row is read back long after it was written: reading it at
// once would stall on stores the loads straddle.
template <int size, int cells>
struct Band {
  uint16_t rows[static_cast<size_t>(size)][static_cast<size_t>(cells * size)];
};

template <int size, int cells>
void layBand(const uint16_t* const* tiles, Band<size, cells>* band) {
  for (int i = 0; i < cells; ++i) {
    for (int r = 0; r < size; ++r) {
      std::memcpy(&band->rows[r][i * size], tiles[i] + r * size, size * sizeof(uint16_t));
    }
  }
}

// In two halves: a compiler turns one block copy of the whole row into a
// string move, which costs several times more on some processors.
void copyPlayRow(uint16_t* target, const uint16_t* source) {
  constexpr int kHalfRow = kPlayAreaWidth / 2;
  std::memcpy(target, source, kHalfRow * sizeof(uint16_t));
  std::memcpy(target + kHalfRow, source + kHalfRow, kHalfRow * sizeof(uint16_t));
}

// The band's rows that fall on the play area, when its top row is frame row
// top and its first column frame column x0 (x0 <= 0).
template <int size, int cells>
void copyBand(const Band<size, cells>& band, int x0, int top) {
  const int first = top < 0 ? -top : 0;
  const int end = top + size > kPlayAreaHeight ? kPlayAreaHeight - top : size;
  for (int r = first; r < end; ++r) {
    copyPlayRow(game.FrameBuffer + (top + r) * kFrameWidth, &band.rows[r][-x0]);
  }
}

// The tiles of the ten cells of row cy from column cx0, Wall beyond the maze.
void fetchRowTiles(int cx0, int cy, const uint16_t* tiles[kFullCells]) {
  for (int i = 0; i < kFullCells; ++i) tiles[i] = TileSet[cellOrWall(cx0 + i, cy)].pixels;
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

}  // namespace

// x0 and y0 lie in -20..0, so ten cells of 20 pixels always cover the play area.
void drawMazeView(int cameraX, int cameraY) {
  const int cx0 = firstCell(cameraX);
  const int cy0 = firstCell(cameraY);
  const int x0 = kCellPixels * cx0 - cameraX;
  const int y0 = kCellPixels * cy0 - cameraY;
  const uint16_t* tiles[kFullCells];
  Band<kTileSize, kFullCells> band;
  for (int j = 0; y0 + j * kTileSize < kPlayAreaHeight; ++j) {
    fetchRowTiles(cx0, cy0 + j, tiles);
    layBand(tiles, &band);
    copyBand(band, x0, y0 + j * kTileSize);
  }
}

// x0 and y0 lie in -10..0, so nineteen cells of 10 pixels always cover it.
void drawMapView(int originX, int originY) {
  const int cx0 = firstCell(originX);
  const int cy0 = firstCell(originY);
  const int x0 = kHalfTile * cx0 - (kHalfTile * originX) / kCellPixels;
  const int y0 = kHalfTile * cy0 - (kHalfTile * originY) / kCellPixels;
  HalfTiles half;
  prepareHalfTiles(&half);
  const uint16_t* tiles[kMapCells];
  Band<kHalfTile, kMapCells> band;
  for (int j = 0; y0 + j * kHalfTile < kPlayAreaHeight; ++j) {
    for (int i = 0; i < kMapCells; ++i) tiles[i] = half.pixels[cellOrWall(cx0 + i, cy0 + j)];
    layBand(tiles, &band);
    copyBand(band, x0, y0 + j * kHalfTile);
  }
}
