// Loading the two fonts: the big font's atlas and glyph table, and the small font.
#include <cstdlib>

#include "gfx/assetCatalogue.h"
#include "gfx/text.h"
#include "gfx/tgaReader.h"
#include "platform/platform.h"

uint16_t* BigFontAtlas = nullptr;
uint8_t GlyphTable[256];
uint8_t SmallFont[kSmallFontBytes];

namespace {

// The atlas cells in order. '0' appears twice; the later one wins, so '0'
// draws cell 36 and cell 26 is never drawn.
const char kBigFontCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890.,'!()* ";

void fillGlyphTable() {
  for (uint8_t& entry : GlyphTable) entry = 0;
  for (int p = 0; kBigFontCharacters[p] != '\0'; ++p) {
    GlyphTable[static_cast<uint8_t>(kBigFontCharacters[p])] = static_cast<uint8_t>(p + 1);
  }
}

}  // namespace

void loadFonts(const char* atlasPath, const char* fontPath) {
  if (BigFontAtlas == nullptr) {
    // Deviation [zeroed-memory]: an atlas the file does not fill is black, not leftovers.
    BigFontAtlas = static_cast<uint16_t*>(
        std::calloc(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, sizeof(uint16_t)));
  }
  noteAssetsChanged();
  if (BigFontAtlas != nullptr) loadTga(atlasPath, kAtlasWidth, kAtlasHeight, BigFontAtlas);
  fillGlyphTable();
  // Glyphs a short or missing file does not cover stay blank.
  if (fontPath != nullptr && fontPath[0] != '\0') {
    platformReadFile(fontPath, SmallFont, sizeof SmallFont);
  }
}

void releaseFonts() {
  std::free(BigFontAtlas);
  BigFontAtlas = nullptr;
}
