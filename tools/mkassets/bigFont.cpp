// Renders the atlas: gold-to-orange capitals with a dark rim, on the colour key.
#include "bigFont.h"

#include <cstring>

namespace {

// Fill colours from the top row of a glyph to the bottom one.
const Rgb kFillTop{255, 246, 160};
const Rgb kFillMiddle{255, 200, 48};
const Rgb kFillBottom{236, 112, 16};
const Rgb kRim{120, 40, 8};

Rgb fillAt(int row) {
  if (row < 10) return mix(kFillTop, kFillMiddle, row * 256 / 10);
  return mix(kFillMiddle, kFillBottom, (row - 10) * 256 / 9);
}

GlyphFit atlasFit() {
  GlyphFit fit;
  fit.boxWidth = 16;
  fit.boxHeight = 20;
  fit.baseline = 19;
  fit.capHeight = 18;
  fit.xScale = 0.86;
  fit.maxInkWidth = 14;
  fit.inkCentre = 7.0;
  fit.threshold = 45;
  return fit;
}

// Ink next to empty space on any side is the dark rim, which keeps strokes
// apart at every sampling size.
bool onRim(const Mask& m, int x, int y) {
  return !m.at(x + 1, y) || !m.at(x, y + 1) || !m.at(x - 1, y) || !m.at(x, y - 1);
}

// The 16 x 20 ink mask of one character.
Mask glyphMask(FontFile* font, char character) {
  if (character == ' ') return Mask(16, 20);
  return rasterizeGlyph(font, uint8_t(character), atlasFit());
}

}  // namespace

Picture buildBigFontAtlas(FontFile* font) {
  Picture atlas(kAtlasWidth, kAtlasHeight, kKey);
  int count = int(std::strlen(kBigFontCharacters));
  for (int k = 0; k < count; ++k) {
    Mask glyph = glyphMask(font, kBigFontCharacters[k]);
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
