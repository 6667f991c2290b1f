// Renders the atlas: gold-to-orange capitals with a dark rim, on the colour key.
#include "bigFont.h"

#include <cstring>

#include "failure.h"
#include "sampledStrokes.h"

namespace {

// Fill colours from the top row of a glyph to the bottom one.
const Rgb kFillTop{255, 246, 160};
const Rgb kFillMiddle{255, 200, 48};
const Rgb kFillBottom{236, 112, 16};
const Rgb kRim{120, 40, 8};

// Ink stays inside rows 1 .. 17 and columns 1 .. 13 of the 16 x 20 glyph, so
// at every cell size the screens use there is a clear row above the letters
// and room below and to the right for the drop shadow: 10 x 10 text shows
// rows 2 .. 16 and columns 1 .. 13 on 8 x 8 pixels of its cell.
constexpr int kInkTop = 1;
constexpr int kInkRows = 17;

Rgb fillAt(int row) {
  int r = row - kInkTop;
  if (r < 8) return mix(kFillTop, kFillMiddle, r * 256 / 8);
  return mix(kFillMiddle, kFillBottom, (r - 8) * 256 / 8);
}

// Letters and digits: every one stands on the baseline and none is much
// narrower than an O, since the game gives every character the same advance
// and a thin E or L would sit in a hole ("POI SON").
bool isLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

GlyphFit atlasFit(char character) {
  GlyphFit fit;
  if (isLetterOrDigit(character)) {
    fit.minInkWidth = 11;
    fit.standOnBaseline = true;
  }
  fit.boxWidth = 16;
  fit.boxHeight = kInkRows;
  fit.baseline = 16;
  fit.capHeight = 16;
  fit.xScale = 0.84;
  fit.maxInkWidth = 13;
  fit.inkCentre = 7.5;
  fit.threshold = 45;
  return fit;
}

// Ink next to empty space on any side is the dark rim, which keeps strokes
// apart at every sampling size.
bool onRim(const Mask& m, int x, int y) {
  return !m.at(x + 1, y) || !m.at(x, y + 1) || !m.at(x - 1, y) || !m.at(x, y - 1);
}

// A letter drawn by hand in the art files is already shaped for every sampled
// size, so it is taken as it stands.
Mask handDrawnMask(const Picture& drawn, const std::string& name) {
  if (drawn.width != 16 || drawn.height != 20) fail(name + " is not 16 x 20");
  Mask glyph(16, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 16; ++x) {
      if (drawn.at(x, y) == kKey) continue;
      if (x < 1 || x > 13 || y < kInkTop || y >= kInkTop + kInkRows)
        fail(name + " has ink outside rows 1 .. 17, columns 1 .. 13");
      glyph.set(x, y);
    }
  return glyph;
}

// The 16 x 20 ink mask of one character.
Mask glyphMask(FontFile* font, const ArtLibrary& library, char character) {
  Mask glyph(16, 20);
  if (character == ' ') return glyph;
  std::string drawn = std::string("glyph") + character;
  if (library.count(drawn)) return handDrawnMask(library.at(drawn), drawn);
  Mask ink = rasterizeGlyph(font, uint8_t(character), atlasFit(character));
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.at(x, y)) glyph.set(x, y + kInkTop);
  fillDents(glyph);
  keepStrokesThroughDroppedLines(glyph, InkBox{1, kInkTop, 13, kInkTop + kInkRows - 1});
  return glyph;
}

}  // namespace

Picture buildBigFontAtlas(FontFile* font, const ArtLibrary& library) {
  Picture atlas(kAtlasWidth, kAtlasHeight, kKey);
  int count = int(std::strlen(kBigFontCharacters));
  for (int k = 0; k < count; ++k) {
    Mask glyph = glyphMask(font, library, kBigFontCharacters[k]);
    int cx = kCellWidth * (k % 16), cy = kCellHeight * (k / 16);
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x) {
        if (!glyph.at(x, y)) continue;
        Rgb c = onRim(glyph, x, y) ? kRim : fillAt(y);
        atlas.at(cx + x, cy + 2 * y) = c;
        atlas.at(cx + x, cy + 2 * y + 1) = c;
      }
  }
  return atlas;
}
