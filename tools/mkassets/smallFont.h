// The small font file: 256 glyphs of 8 x 16, 16 row bytes each, bit 7 leftmost,
// taken from a PSF console font and ordered by byte code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/assetFiles.h"
#include "pixelArt.h"

// Unicode character that byte code c shows: CP437 symbols below 32, ASCII,
// then Latin-1 above 127, with the typographic marks of code page 1252 in
// 128 .. 159 (0 where that page has none).
uint32_t smallFontCodePoint(int c);

// Reads a gzip'd PSF1 font with a Unicode table and builds the 4096-byte table.
// Glyphs drawn by hand in library (smallGlyph0 for '0', 8 x 16) replace the font's.
// Fails loudly when the font is not 8 x 16 or lacks printable ASCII.
std::vector<uint8_t> buildSmallFont(const std::string& psfGzPath, const ArtLibrary& library);
