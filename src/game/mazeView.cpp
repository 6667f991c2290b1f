// Drawing the maze into the play area, opaque, at full and at half scale.
#include "game/mazeView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/mazeArea.h"
#include "game/mazeGrid.h"
#include "gfx/assetCatalogue.h"
#include "gfx/keptPicture.h"
#include "shell/frameBuffer.h"

namespace {

constexpr int kFullCells = 10;  // a 176-px window never spans more than ten cells
constexpr int kMapCells = 19;
constexpr int kHalfTile = kTileSize / 2;

// The first cell at or before maze pixel `origin`.
int firstCell(int origin) { return origin / kCellPixels - (origin < 0 ? 1 : 0); }

// Every tile at full and at half scale (every second pixel of every second
// row), in one block with a tile row's room before and after, so that a row
// may be read a whole tile row wide from anywhere inside a tile. Made again
// whenever asset pixels change.
constexpr int kFullTilePixels = kTileSize * kTileSize;
constexpr int kHalfTilePixels = kHalfTile * kHalfTile;
constexpr int kFirstFull = kTileSize;
constexpr int kFirstHalf = kFirstFull + kTileCount * kFullTilePixels;

struct PreparedTiles {
  uint16_t pixels[kFirstHalf + kTileCount * kHalfTilePixels + kTileSize];
  const uint16_t* full(int t) const { return pixels + kFirstFull + t * kFullTilePixels; }
  const uint16_t* half(int t) const { return pixels + kFirstHalf + t * kHalfTilePixels; }
};

void prepareTiles(PreparedTiles* tiles) {
  for (int t = 0; t < kTileCount; ++t) {
    uint16_t* full = tiles->pixels + kFirstFull + t * kFullTilePixels;
    uint16_t* half = tiles->pixels + kFirstHalf + t * kHalfTilePixels;
    std::memcpy(full, TileSet[t].pixels, kFullTilePixels * sizeof(uint16_t));
    for (int r = 0; r < kHalfTile; ++r) {
      for (int c = 0; c < kHalfTile; ++c) {
        half[r * kHalfTile + c] = TileSet[t].pixels[2 * r * kTileSize + 2 * c];
      }
    }
  }
}

PreparedTiles prepared;
PreparedTiles freshTiles;  // the check mode's
uint32_t preparedAtChange = 0;
bool preparedOnce = false;

// A tile changed without the change being noted would draw stale: the check
// mode stops the program, naming the tile.
void failIfStale(const PreparedTiles& fresh) {
  for (int t = 0; t < kTileCount; ++t) {
    if (std::memcmp(fresh.full(t), prepared.full(t), kFullTilePixels * sizeof(uint16_t)) == 0) {
      continue;
    }
    std::fprintf(stderr, "prepared maze tile %d is stale: its pixels changed unnoted\n", t);
    std::abort();
  }
}

const PreparedTiles& preparedTiles() {
  const KeptPictureUse use = keptPictureUse();
  if (!preparedOnce || preparedAtChange != assetChangesSoFar() || use == KeptPictureUse::Off) {
    prepareTiles(&prepared);
    preparedAtChange = assetChangesSoFar();
    preparedOnce = true;
  } else if (use == KeptPictureUse::Check) {
    prepareTiles(&freshTiles);
    failIfStale(freshTiles);
  }
  return prepared;
}

// One frame row of the play area from the rows of `cells` tiles `size` pixels
// wide, the first at column x0 (-size <= x0 <= 0), every copy a whole tile row
// wide so that none needs a length of its own: the last visible tile ends at
// the right edge, what it brings in on its left is covered by the tile before
// it; the first starts at the left edge, what it brings in on its right is
// covered by the next.
template <int size, int cells>
void layRow(uint16_t* row, const uint16_t* const* tileRows, int x0) {
  const int count = (kPlayAreaWidth - x0 + size - 1) / size;
  const int lastX = x0 + size * (count - 1);
  std::memcpy(row + kPlayAreaWidth - size, tileRows[count - 1] + (kPlayAreaWidth - lastX) - size,
              size * sizeof(uint16_t));
  std::memcpy(row, tileRows[0] - x0, size * sizeof(uint16_t));
  for (int i = 1; i < count - 1; ++i) {
    std::memcpy(row + x0 + size * i, tileRows[i], size * sizeof(uint16_t));
  }
}

// The rows of one row of cells that fall on the play area, its top at frame row top.
template <int size, int cells>
void layCellRow(const uint16_t* const* tiles, int x0, int top) {
  const int first = top < 0 ? -top : 0;
  const int end = top + size > kPlayAreaHeight ? kPlayAreaHeight - top : size;
  const uint16_t* tileRows[size_t{cells}];
  for (int i = 0; i < cells; ++i) tileRows[i] = tiles[i] + first * size;
  for (int r = first; r < end; ++r) {
    layRow<size, cells>(game.FrameBuffer + (top + r) * kFrameWidth, tileRows, x0);
    for (int i = 0; i < cells; ++i) tileRows[i] += size;
  }
}

// The cells from cell (cx0, cy0), that cell's corner at (x0, y0), down to the
// play area's foot: one view's tiles.
template <int size, int cells, const uint16_t* (PreparedTiles::*tileOf)(int) const>
void layCells(int cx0, int cy0, int x0, int y0) {
  const PreparedTiles& tiles = preparedTiles();
  const uint16_t* rowTiles[size_t{cells}];
  for (int j = 0; y0 + j * size < kPlayAreaHeight; ++j) {
    for (int i = 0; i < cells; ++i) rowTiles[i] = (tiles.*tileOf)(cellOrWall(cx0 + i, cy0 + j));
    layCellRow<size, cells>(rowTiles, x0, y0 + j * size);
  }
}

}  // namespace

void prepareMazeViews() {
  prepareTiles(&freshTiles);
  preparedTiles();
}

namespace {

// A view of a part of the maze that does not change while the dog stands is
// kept: its key is its origin and a count that moves whenever the cells in
// view differ from those seen last.
template <int Cols, int Rows>
class CellsInView {
  using Cells = uint8_t[size_t{Cols}][size_t{Rows}];

 public:
  // The count for the cells from cell (cx0, cy0).
  int32_t seen(int cx0, int cy0) {
    Cells cells;
    gather(cx0, cy0, cells);
    if (std::memcmp(cells, last_, sizeof cells) != 0) {
      std::memcpy(last_, cells, sizeof cells);
      ++count_;
    }
    return count_;
  }

 private:
  // Column by column, as the grid holds them.
  static void gather(int cx0, int cy0, Cells& cells) {
    const bool inside = cx0 >= 0 && cy0 >= 0 && cx0 + Cols <= game.play.mazeWidth &&
                        cy0 + Rows <= game.play.mazeHeight;
    for (int i = 0; i < Cols; ++i) {
      if (inside) {
        std::memcpy(cells[i], &mazeCell(cx0 + i, cy0), Rows);
        continue;
      }
      for (int j = 0; j < Rows; ++j) cells[i][j] = cellOrWall(cx0 + i, cy0 + j);
    }
  }

  Cells last_ = {};
  int32_t count_ = 0;
};

struct MapOrigin {
  int originX, originY;
};
MapOrigin mapDrawn{};

// x0 and y0 lie in -10..0, so nineteen cells of 10 pixels always cover it.
void drawMapNow() {
  const int cx0 = firstCell(mapDrawn.originX);
  const int cy0 = firstCell(mapDrawn.originY);
  const int x0 = kHalfTile * cx0 - (kHalfTile * mapDrawn.originX) / kCellPixels;
  const int y0 = kHalfTile * cy0 - (kHalfTile * mapDrawn.originY) / kCellPixels;
  layCells<kHalfTile, kMapCells, &PreparedTiles::half>(cx0, cy0, x0, y0);
}

KeptPicture<0, kPlayAreaHeight> mapKept("map view");

CellsInView<kMapCells, kMapCells> mapCells;

KeptPictureKey mapKey(int originX, int originY) {
  return {{originX, originY, mapCells.seen(firstCell(originX), firstCell(originY))}};
}

}  // namespace

namespace {

CameraPosition cameraDrawn{};

// x0 and y0 lie in -20..0, so ten cells of 20 pixels always cover the play area.
void drawFullNow() {
  const int cx0 = firstCell(cameraDrawn.x);
  const int cy0 = firstCell(cameraDrawn.y);
  const int x0 = kCellPixels * cx0 - cameraDrawn.x;
  const int y0 = kCellPixels * cy0 - cameraDrawn.y;
  layCells<kTileSize, kFullCells, &PreparedTiles::full>(cx0, cy0, x0, y0);
}

KeptPicture<0, kPlayAreaHeight> fullKept("full view");
CellsInView<kFullCells, kFullCells> fullCells;

KeptPictureKey fullKey(CameraPosition camera) {
  return {{camera.x, camera.y, fullCells.seen(firstCell(camera.x), firstCell(camera.y))}};
}

}  // namespace

void drawMazeView(int cameraX, int cameraY) {
  cameraDrawn = {static_cast<int16_t>(cameraX), static_cast<int16_t>(cameraY)};
  fullKept.show(fullKey(cameraDrawn), drawFullNow);
}

bool prepareMazeView(CameraPosition camera) {
  cameraDrawn = camera;
  return fullKept.prepare(fullKey(camera), drawFullNow);
}

void drawMapView(int originX, int originY) {
  mapDrawn = {originX, originY};
  mapKept.show(mapKey(originX, originY), drawMapNow);
}

bool prepareMapView(int originX, int originY) {
  mapDrawn = {originX, originY};
  return mapKept.prepare(mapKey(originX, originY), drawMapNow);
}
