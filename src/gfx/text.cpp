// Drawing text: the big picture font, scaled and shadowed, and the 8 x 16 bitmap font.
#include "gfx/text.h"

#include <cstring>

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

// A line of big text is drawn a frame row at a time, all its cells at once.
// That gives the pixels of one character at a time, rows top down, shadow
// before ink: ink covers only shadow of rows above or of the cell to its
// left, and shadow never reaches a cell to its left.
constexpr int kLineColumns = kFrameWidth + 1;  // ink on the frame, or shadow one to the right

// The visible part of a line, one run of columns per character; line column
// u is frame column x + u for ink and x + u + 1 for shadow.
struct CharacterRun {
  const uint16_t* cell;  // null: no glyph
  int firstColumn;       // of the character's cell, at the run's start
  int count;
};

struct LaidOutLine {
  int first;  // the line column of the first run's start
  int count;  // columns in all
  int runs;
  CharacterRun run[kLineColumns];
  int cellW;
  ColumnTable table;
  bool hasTable;
};

void layOutLine(const char* text, int cellW, int x, LaidOutLine* line) {
  line->cellW = cellW;
  line->hasTable = makeColumnTable(cellW, &line->table);
  line->first = x < -1 ? -1 - x : 0;
  line->count = 0;
  line->runs = 0;
  const int end = kFrameWidth - x;  // past the last column with ink or shadow on the frame
  int n = 0;
  while (n < line->first / cellW && text[n] != '\0') ++n;
  for (int u = line->first; u < end && text[n] != '\0'; ++n) {
    const int g = GlyphTable[static_cast<uint8_t>(text[n])];
    const int stop = (n + 1) * cellW < end ? (n + 1) * cellW : end;
    line->run[line->runs++] = {g == 0 ? nullptr : atlasCell(g), u - n * cellW, stop - u};
    line->count += stop - u;
    u = stop;
  }
}

// One row of source pixels for the whole line, `offset` pixels into each cell.
void sampleRow(const LaidOutLine& line, int offset, uint16_t* row) {
  for (int r = 0; r < line.runs; ++r) {
    const CharacterRun& run = line.run[r];
    if (run.cell == nullptr) {
      for (int k = 0; k < run.count; ++k) row[k] = ColourKey;
    } else if (line.cellW == kCellWidth && run.count == kCellWidth) {
      std::memcpy(row, run.cell + offset, kCellWidth * sizeof(uint16_t));  // a whole cell, inlined
    } else if (line.cellW == kCellWidth) {
      std::memcpy(row, run.cell + offset + run.firstColumn,
                  static_cast<size_t>(run.count) * sizeof(uint16_t));
    } else if (line.hasTable) {
      const uint8_t* columns = line.table.source + run.firstColumn;
      for (int k = 0; k < run.count; ++k) row[k] = run.cell[offset + columns[k]];
    } else {
      for (int k = 0; k < run.count; ++k) {
        row[k] = run.cell[offset + (kCellWidth * (run.firstColumn + k)) / line.cellW];
      }
    }
    row += run.count;
  }
}

// Keyed pixels leave the frame as it is: a select, not a branch, so these loops vectorise.
void inkSpan(const uint16_t* source, int count, uint16_t* target) {
  for (int k = 0; k < count; ++k) target[k] = source[k] == ColourKey ? target[k] : source[k];
}

void shadowSpan(const uint16_t* source, int count, uint16_t* target) {
  for (int k = 0; k < count; ++k) target[k] = source[k] == ColourKey ? target[k] : uint16_t{0};
}

// The part [*begin, *end) of the line's columns whose frame column, shifted by
// `shift`, lies on the frame.
void visibleColumns(const LaidOutLine& line, int x, int shift, int* begin, int* end) {
  const int start = x + shift + line.first;  // frame column of line column `first`
  *begin = start < 0 ? -start : 0;
  *end = line.count;
  if (start + *end > kFrameWidth) *end = kFrameWidth - start;
  if (*end < *begin) *end = *begin;
}

int sampleOffset(int i, int cellH) { return ((kCellHeight * i) / cellH) * kAtlasWidth; }

// Rows are sampled one ahead into two buffers: reading a row back whole just
// after writing it pixel by pixel would stall on every wide load.
void drawLine(const LaidOutLine& line, int cellH, int x, int y) {
  int inkBegin, inkEnd, shadowBegin, shadowEnd;
  visibleColumns(line, x, 0, &inkBegin, &inkEnd);
  visibleColumns(line, x, 1, &shadowBegin, &shadowEnd);
  const int firstRow = y < -1 ? -1 - y : 0;  // its shadow reaches frame row 0
  const int endRow = cellH < kFrameHeight - y ? cellH : kFrameHeight - y;
  uint16_t rows[2][kLineColumns];
  if (firstRow < endRow) sampleRow(line, sampleOffset(firstRow, cellH), rows[0]);
  for (int i = firstRow; i < endRow; ++i) {
    const uint16_t* row = rows[(i - firstRow) % 2];
    if (i + 1 < endRow) sampleRow(line, sampleOffset(i + 1, cellH), rows[(i + 1 - firstRow) % 2]);
    if (y + i + 1 < kFrameHeight) {
      const int target = (y + i + 1) * kFrameWidth + x + 1 + line.first + shadowBegin;
      shadowSpan(row + shadowBegin, shadowEnd - shadowBegin, game.FrameBuffer + target);
    }
    if (y + i >= 0) {
      const int target = (y + i) * kFrameWidth + x + line.first + inkBegin;
      inkSpan(row + inkBegin, inkEnd - inkBegin, game.FrameBuffer + target);
    }
  }
}

// Each row of 8 font bits spread to 8 pixel masks.
struct SmallMasks {
  alignas(16) uint16_t pixels[256][kSmallWidth];
};

constexpr SmallMasks makeSmallMasks() {
  SmallMasks masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int j = 0; j < kSmallWidth; ++j) masks.pixels[bits][j] = (bits & (0x80 >> j)) ? 0xFFFF : 0;
  }
  return masks;
}

constexpr SmallMasks kSmallMasks = makeSmallMasks();

// Eight pixels as one vector (GCC and Clang both know the extension): a
// glyph row is one select.
typedef uint16_t EightPixels __attribute__((vector_size(16)));

// Sets the pixels of `row` whose mask bits are set.
void paintMasked(uint16_t* row, uint8_t bits, EightPixels colours) {
  EightPixels mask, pixels;
  std::memcpy(&mask, kSmallMasks.pixels[bits], sizeof mask);
  std::memcpy(&pixels, row, sizeof pixels);
  pixels = (pixels & ~mask) | (colours & mask);
  std::memcpy(row, &pixels, sizeof pixels);
}

// Which of a glyph's 16 rows hold ink, one bit each, row 0 the lowest.
unsigned inkedRows(const uint8_t* glyph) {
  unsigned rows = 0;
  for (int i = 0; i < kSmallHeight; ++i) rows |= static_cast<unsigned>(glyph[i] != 0) << i;
  return rows;
}

}  // namespace

void drawBigTextScaled(const char* text, int cellWidth, int cellHeight, int x, int y) {
  if (text == nullptr || BigFontAtlas == nullptr || cellWidth <= 0 || cellHeight <= 0) return;
  // A character without a glyph draws nothing but keeps its advance.
  LaidOutLine line;
  layOutLine(text, cellWidth, x, &line);
  if (line.count > 0) drawLine(line, cellHeight, x, y);
}

void drawBigText(const char* text, int x, int y) { drawBigTextScaled(text, 16, 20, x, y); }

void drawTitle(const char* text, int x, int y) { drawBigTextScaled(text, 16, 16, x, y); }

// Bit 7 is the leftmost pixel; clear bits leave the frame as it is.
void drawSmallChar(uint8_t c, int x, int y, uint16_t colour) {
  const uint8_t* glyph = SmallFont + kSmallHeight * c;
  const bool inside =
      x >= 0 && y >= 0 && x + kSmallWidth <= kFrameWidth && y + kSmallHeight <= kFrameHeight;
  if (inside) {
    // From the first inked row to the last, blank rows between included: a
    // mask of none writes back what was there, cheaper than a test the
    // processor cannot guess.
    const unsigned rows = inkedRows(glyph);
    if (rows == 0) return;
    const int first = __builtin_ctz(rows);
    const int end = 32 - __builtin_clz(rows);
    const EightPixels colours = {colour, colour, colour, colour, colour, colour, colour, colour};
    for (int i = first; i < end; ++i)
      paintMasked(game.FrameBuffer + (y + i) * kFrameWidth + x, glyph[i], colours);
    return;
  }
  for (int i = 0; i < kSmallHeight; ++i) {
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
