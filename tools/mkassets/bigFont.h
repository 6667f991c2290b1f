// The big picture font: a 256 x 120 atlas of 16 x 40 cells, one character per
// cell in the order of kBigFontCharacters, drawn at double height so that every
// second row shows the glyph at 16 x 20. A letter with a picture "glyphX" in
// the art library (16 x 20, any non-key pixel is ink) is drawn from it instead
// of the font.
#pragma once

#include "fontRaster.h"
#include "picture.h"
#include "pixelArt.h"

constexpr int kAtlasWidth = 256;
constexpr int kAtlasHeight = 120;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 40;

// Cell p holds character p. The game never draws cell 26, the first of the two
// '0's, but it gets the glyph all the same.
constexpr const char kBigFontCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890.,'!()* ";

Picture buildBigFontAtlas(FontFile* font, const ArtLibrary& library);
