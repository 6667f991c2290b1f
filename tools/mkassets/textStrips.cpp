// Lines of text in both fonts, drawn with the game's text rules, for the
// contact sheet's font rows.
#include "textStrips.h"

#include <cstdio>
#include <cstring>

#include "bigFont.h"
#include "colourKey.h"

namespace {

// Returns the cell number plus one, leaving 0 free to mean that the font lacks the character.
uint16_t glyphCell(uint8_t ch) {
  int cell = -1;
  for (int p = 0; kBigFontCharacters[p]; ++p)
    if (uint8_t(kBigFontCharacters[p]) == ch) cell = p;  // the later '0' wins
  return uint16_t(cell + 1);
}

}  // namespace

void TextFrame::bigText(const std::string& text, int cellW, int cellH, int x, int y) {
  const Picture& atlas = builtImage(built, "font");
  // Drops pixels outside the frame, so text may start or end beyond an edge.
  auto put = [this](int px_, int py, uint16_t v) {
    if (px_ >= 0 && py >= 0 && px_ < width && py < height) px[size_t(py) * width + px_] = v;
  };
  for (size_t n = 0; n < text.size(); ++n) {
    uint16_t g = glyphCell(uint8_t(text[n]));
    // A character without a cell still takes up its width, because gx comes from n.
    if (!g) continue;
    // The atlas holds 16 cells of 16 x 40 per row: k = 17 starts at (16, 40).
    int k = g - 1, ax = 16 * (k % 16), ay = 40 * (k / 16), gx = x + int(n) * cellW;
    for (int i = 0; i < cellH; ++i)
      for (int j = 0; j < cellW; ++j) {
        // Nearest-pixel scaling: with cellW 8, columns 0, 2, 4 .. 14 of the cell are read.
        uint16_t v = toRgb565(atlas.at(ax + 16 * j / cellW, ay + 40 * i / cellH));
        if (v == kKey565) continue;
        // The shadow falls one pixel right and down, on a spot the scan reaches later, so the
        // letter's own pixels cover it and it shows only beside them. Drawing it after the face
        // would blacken the letter.
        put(gx + j + 1, y + i + 1, 0);
        put(gx + j, y + i, v);
      }
  }
}

void TextFrame::smallText(const std::string& text, int x, int y, uint16_t colour) {
  for (size_t n = 0; n < text.size(); ++n) {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed.
    const uint8_t* glyph = &built.smallFont[size_t(uint8_t(text[n])) * 16];
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 8; ++j) {
        int px_ = x + int(n) * 8 + j, py = y + i;
        if ((glyph[i] >> (7 - j) & 1) && px_ >= 0 && py >= 0 && px_ < width && py < height)
          px[size_t(py) * width + px_] = colour;
      }
  }
}

Picture TextFrame::picture() const {
  Picture p(width, height);
  for (size_t i = 0; i < px.size(); ++i) p.pixels[i] = fromRgb565(px[i]);
  return p;
}

Picture bigTextStrip(const BuiltAssets& built, const std::string& text, int cellW, int cellH,
                     Rgb ground) {
  // Two pixels of margin on each side; the shadow uses one of those at the right and bottom.
  TextFrame f(built, int(text.size()) * cellW + 4, cellH + 4);
  for (uint16_t& v : f.px) v = toRgb565(ground);
  f.bigText(text, cellW, cellH, 2, 2);
  return f.picture();
}

Picture smallTextStrip(const BuiltAssets& built, const std::string& text, uint16_t colour,
                       Rgb ground) {
  // Sized to hold the whole text at offset 2, so the pixels need no clipping. The ground keeps its
  // full colour here, while bigTextStrip passes it through RGB565.
  Picture strip(int(text.size()) * 8 + 4, 20, ground);
  for (size_t n = 0; n < text.size(); ++n) {
    const uint8_t* glyph = &built.smallFont[size_t(uint8_t(text[n])) * 16];
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 8; ++j)
        if (glyph[i] >> (7 - j) & 1) strip.at(2 + int(n) * 8 + j, 2 + i) = fromRgb565(colour);
  }
  return strip;
}
