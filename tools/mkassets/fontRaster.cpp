// FreeType at eight times the size, reduced to hard pixel masks.
#include "fontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

#include "failure.h"

struct FontFile {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
};

namespace {

constexpr int kOversample = 8;

// Pixels per em at which a capital H stands capHeight target pixels tall.
double emForCapHeight(FontFile* font, double capHeight) {
  FT_Face face = font->face;
  FT_Set_Char_Size(face, 0, 1000 * 64, 72, 72);  // 1000 px em: measure
  if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) fail(font->path + ": no H");
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  double hHeight = (box.yMax - box.yMin) / 64.0;
  return 1000.0 * capHeight / hHeight;
}

// Loads the outline of character at `em` target pixels (times the oversample).
FT_Outline* loadOutline(FontFile* font, uint32_t character, double em) {
  FT_Face face = font->face;
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(em * kOversample * 64)), 72, 72);
  FT_UInt index = FT_Get_Char_Index(face, character);
  if (!index) fail(font->path + " has no glyph for U+" + std::to_string(character));
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
    fail(font->path + ": cannot load glyph " + std::to_string(character));
  return &face->glyph->outline;
}

// Draws the outline (already placed in high-resolution pixels, y up from the
// bottom) and reduces each 8 x 8 block to ink or none.
Mask reduce(FontFile* font, FT_Outline* outline, int width, int height, int threshold) {
  int w = width * kOversample, h = height * kOversample;
  std::vector<uint8_t> gray(size_t(w) * h, 0);
  FT_Bitmap bitmap{};
  bitmap.rows = unsigned(h);
  bitmap.width = unsigned(w);
  bitmap.pitch = w;
  bitmap.buffer = gray.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(font->library, outline, &bitmap)) fail(font->path + ": cannot draw");
  Mask mask(width, height);
  const int needed = 255 * kOversample * kOversample * threshold / 100;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sum = 0;
      for (int j = 0; j < kOversample; ++j)
        for (int i = 0; i < kOversample; ++i)
          sum += gray[size_t(y * kOversample + j) * w + x * kOversample + i];
      if (sum > needed) mask.set(x, y);
    }
  return mask;
}

void transform(FT_Outline* outline, double xx, double yy) {
  FT_Matrix m{FT_Fixed(std::lround(xx * 65536)), 0, 0, FT_Fixed(std::lround(yy * 65536))};
  FT_Outline_Transform(outline, &m);
}

}  // namespace

FontFile* openFont(const std::string& path) {
  FontFile* font = new FontFile;
  font->path = path;
  if (FT_Init_FreeType(&font->library)) fail("cannot start FreeType");
  if (FT_New_Face(font->library, path.c_str(), 0, &font->face)) fail("cannot open font " + path);
  return font;
}

void closeFont(FontFile* font) {
  FT_Done_Face(font->face);
  FT_Done_FreeType(font->library);
  delete font;
}

Mask rasterizeGlyph(FontFile* font, uint32_t character, const GlyphFit& fit) {
  const double o = kOversample;
  FT_Outline* outline = loadOutline(font, character, emForCapHeight(font, fit.capHeight));
  if (outline->n_points == 0) return Mask(fit.boxWidth, fit.boxHeight);
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  double inkWidth = (box.xMax - box.xMin) / 64.0 / o;
  double sx = fit.xScale;
  if (inkWidth * sx > fit.maxInkWidth) sx = fit.maxInkWidth / inkWidth;
  if (inkWidth * sx < fit.minInkWidth) sx = fit.minInkWidth / inkWidth;
  transform(outline, sx, 1);
  FT_Outline_Get_CBox(outline, &box);
  if (fit.standOnBaseline) {
    // An O or an S overshoots both the cap line and the baseline by a sliver,
    // which at these sizes becomes a whole row: squeeze it to the capital's
    // height and set it on the baseline like the flat letters.
    double cap = fit.capHeight * o * 64, tall = double(box.yMax - box.yMin);
    if (tall > cap) transform(outline, 1, cap / tall);
    FT_Outline_Get_CBox(outline, &box);
    FT_Outline_Translate(outline, 0, -box.yMin);
    FT_Outline_Get_CBox(outline, &box);
  }

  // Into box pixels with y up: the baseline sits baseline rows from the top.
  double top = fit.boxHeight * o * 64, base = (fit.boxHeight - fit.baseline) * o * 64;
  double yMax = box.yMax + base, yMin = box.yMin + base;
  if (yMax - yMin > top) {
    transform(outline, 1, top / (yMax - yMin));
    FT_Outline_Get_CBox(outline, &box);
    yMax = box.yMax + base;
    yMin = box.yMin + base;
  }
  double dy = base;
  if (yMin < 0)
    dy -= yMin;
  else if (yMax > top)
    dy -= yMax - top;
  double dx = fit.inkCentre * o * 64 - (box.xMin + box.xMax) / 2.0;
  FT_Outline_Translate(outline, FT_Pos(std::lround(dx / 64) * 64),
                       FT_Pos(std::lround(dy / 64) * 64));
  return reduce(font, outline, fit.boxWidth, fit.boxHeight, fit.threshold);
}

Mask rasterizeText(FontFile* font, const std::string& text, double capHeight, double xScale,
                   double spacing, int threshold) {
  const double o = kOversample;
  double em = emForCapHeight(font, capHeight);
  // First pass: where each glyph's origin goes, and the line's extent.
  std::vector<double> origin;
  double pen = 0;
  for (char ch : text) {
    loadOutline(font, uint8_t(ch), em);
    origin.push_back(pen);
    pen += font->face->glyph->advance.x / 64.0 / o * xScale + spacing;
  }
  int width = int(std::ceil(pen)) + 4, height = int(std::ceil(capHeight * 1.6)) + 4;
  int baselineFromBottom = int(std::ceil(capHeight * 0.3)) + 2;
  Mask line(width, height);
  for (size_t i = 0; i < text.size(); ++i) {
    FT_Outline* outline = loadOutline(font, uint8_t(text[i]), em);
    if (outline->n_points == 0) continue;
    transform(outline, xScale, 1);
    FT_Outline_Translate(outline, FT_Pos(std::lround((origin[i] + 2) * o) * 64),
                         FT_Pos(baselineFromBottom * kOversample * 64));
    Mask glyph = reduce(font, outline, width, height, threshold);
    for (size_t p = 0; p < glyph.on.size(); ++p) line.on[p] |= glyph.on[p];
  }
  // Crop to the ink.
  int x0 = width, x1 = -1, y0 = height, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (line.at(x, y)) {
        x0 = x < x0 ? x : x0;
        x1 = x > x1 ? x : x1;
        y0 = y < y0 ? y : y0;
        y1 = y > y1 ? y : y1;
      }
  if (x1 < 0) return Mask();
  Mask cropped(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (line.at(x, y)) cropped.set(x - x0, y - y0);
  return cropped;
}
