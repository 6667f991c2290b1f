// Drawing text: the big picture font, scaled and shadowed, and the 8 x 16 bitmap font.
#include "gfx/text.h"

#include "shell/frameBuffer.h"

constexpr int kCellWidth = 16;   // atlas pixels across a cell
constexpr int kCellHeight = 40;  // atlas pixels down a cell
constexpr int kCellsAcross = kAtlasWidth / kCellWidth;
constexpr int kSmallWidth = 8;
constexpr int kSmallHeight = 16;

namespace {

// Text is clipped pixel by pixel: titles and the status panel touch the edges.
void plot(int x, int y, uint16_t colour) {
  if (x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight) {
    game.FrameBuffer[y * kFrameWidth + x] = colour;
  }
}

// Which atlas column each column of a scaled cell shows: nearest neighbour by
// integer division, worked out once for a whole string.
constexpr int kMostColumns = 256;
struct ColumnTable {
  uint8_t source[kMostColumns];
};

bool makeColumnTable(int cellW, ColumnTable* table) {
  if (cellW > kMostColumns) return false;
  for (int j = 0; j < cellW; ++j) table->source[j] = static_cast<uint8_t>((kCellWidth * j) / cellW);
  return true;
}

const uint16_t* atlasCell(int glyph) {
  const int k = glyph - 1;
  return BigFontAtlas + (kCellHeight * (k / kCellsAcross)) * kAtlasWidth +
         kCellWidth * (k % kCellsAcross);
}

// True when the cell and its shadow, one pixel down and right, lie wholly on
// the frame, so no pixel needs clipping.
bool cellInsideFrame(int cellW, int cellH, int x, int y) {
  return x >= 0 && y >= 0 && x + cellW + 1 <= kFrameWidth && y + cellH + 1 <= kFrameHeight;
}

// The cell's rows and columns are sampled by integer division, nearest
// neighbour. The shadow goes down first, so the ink of the next row covers it.
void drawBigChar(uint8_t ch, int cellW, int cellH, int x, int y, const ColumnTable* columns) {
  const int g = GlyphTable[ch];
  if (g == 0) return;
  const uint16_t* cell = atlasCell(g);
  const bool inside = columns != nullptr && cellInsideFrame(cellW, cellH, x, y);
  for (int i = 0; i < cellH; ++i) {
    const uint16_t* sourceRow = cell + ((kCellHeight * i) / cellH) * kAtlasWidth;
    if (inside) {
      uint16_t* ink = game.FrameBuffer + (y + i) * kFrameWidth + x;
      for (int j = 0; j < cellW; ++j) {
        const uint16_t pixel = sourceRow[columns->source[j]];
        if (pixel == ColourKey) continue;
        ink[kFrameWidth + j + 1] = 0x0000;
        ink[j] = pixel;
      }
      continue;
    }
    for (int j = 0; j < cellW; ++j) {
      const uint16_t pixel = sourceRow[columns != nullptr ? columns->source[j] : (kCellWidth * j) / cellW];
      if (pixel == ColourKey) continue;
      plot(x + j + 1, y + i + 1, 0x0000);
      plot(x + j, y + i, pixel);
    }
  }
}

}  // namespace

void drawBigTextScaled(const char* text, int cellWidth, int cellHeight, int x, int y) {
  if (text == nullptr || BigFontAtlas == nullptr || cellWidth <= 0 || cellHeight <= 0) return;
  ColumnTable table;
  const ColumnTable* columns = makeColumnTable(cellWidth, &table) ? &table : nullptr;
  // A character without a glyph draws nothing but keeps its advance.
  for (int n = 0; text[n] != '\0'; ++n) {
    drawBigChar(static_cast<uint8_t>(text[n]), cellWidth, cellHeight, x + n * cellWidth, y, columns);
  }
}

void drawBigText(const char* text, int x, int y) {
  drawBigTextScaled(text, 16, 20, x, y);
}

void drawTitle(const char* text, int x, int y) {
  drawBigTextScaled(text, 16, 16, x, y);
}

// Bit 7 is the leftmost pixel; clear bits leave the frame as it is.
void drawSmallChar(uint8_t c, int x, int y, uint16_t colour) {
  const uint8_t* glyph = SmallFont + kSmallHeight * c;
  const bool inside =
      x >= 0 && y >= 0 && x + kSmallWidth <= kFrameWidth && y + kSmallHeight <= kFrameHeight;
  for (int i = 0; i < kSmallHeight; ++i) {
    if (glyph[i] == 0) continue;
    if (inside) {
      uint16_t* row = game.FrameBuffer + (y + i) * kFrameWidth + x;
      for (int j = 0; j < kSmallWidth; ++j) {
        if (glyph[i] & (0x80 >> j)) row[j] = colour;
      }
      continue;
    }
    for (int j = 0; j < kSmallWidth; ++j) {
      if (glyph[i] & (0x80 >> j)) plot(x + j, y + i, colour);
    }
  }
}

void drawSmallText(const char* text, int x, int y, uint16_t colour) {
  if (text == nullptr) return;
  for (int n = 0; text[n] != '\0'; ++n) {
    drawSmallChar(static_cast<uint8_t>(text[n]), x + n * kSmallWidth, y, colour);
  }
}
