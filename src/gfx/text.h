// The two fonts: the big picture font with its shadow, and the 8 x 16 bitmap font.
#pragma once

#include <cstdint>

#include "gfx/assetFiles.h"

constexpr int kAtlasWidth = kFontAtlasFile.width;
constexpr int kAtlasHeight = kFontAtlasFile.height;
constexpr int kSmallFontBytes = kSmallFontFileBytes;

extern uint16_t* BigFontAtlas;   // kAtlasWidth x kAtlasHeight, null before loadFonts
extern uint8_t GlyphTable[256];  // 0: no glyph; g: cell g - 1
extern uint8_t SmallFont[kSmallFontBytes];

void loadFonts(const char* atlasPath, const char* fontPath);
// Shutdown: releases the atlas (called by releaseAssets).
void releaseFonts();

void drawBigText(const char* text, int x, int y);
void drawBigTextScaled(const char* text, int cellWidth, int cellHeight, int x, int y);
void drawTitle(const char* text, int x, int y);
void drawSmallText(const char* text, int x, int y, uint16_t colour);
void drawSmallChar(uint8_t c, int x, int y, uint16_t colour);
