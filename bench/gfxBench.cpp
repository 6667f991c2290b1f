// The cost of drawing: each blitter and text call alone, a whole composed frame
// of the kind the screens draw, and a plain copy of one frame to compare with.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/text.h"
#include "shell/frameBuffer.h"

namespace {

// A cheap fixed pattern: the same pictures on every run.
uint32_t patternState = 12345;
uint16_t nextPattern() {
  patternState = patternState * 1103515245u + 12345u;
  return static_cast<uint16_t>(patternState >> 16);
}

// About `keyedPercent` of the pixels transparent, the rest arbitrary colours.
void fillPicture(const Image& image, int keyedPercent) {
  for (int i = 0; i < image.width * image.height; ++i) {
    const uint16_t colour = nextPattern();
    image.pixels[i] =
        (nextPattern() % 100) < keyedPercent ? ColourKey : (colour == ColourKey ? 0 : colour);
  }
}

// Asset memory as the game reserves it, filled here rather than from files;
// by every benchmark, since another may have released it.
void prepareAssets() {
  if (!reserveAssetMemory()) return;
  patternState = 12345;
  for (const Image& image : DogFrames) fillPicture(image, 40);
  for (const Image& image : SpiderFrames) fillPicture(image, 50);
  for (int t = 0; t < 8; ++t) fillPicture(TileSet[t], t >= 6 ? 50 : 0);
  for (const Image* image : {&menuBackground, &menuBar, &statusPanel, &backdrop})
    fillPicture(*image, 0);
  loadFonts("", "");  // empty paths open nothing: the atlas is allocated, then filled below
  const Image atlas = {BigFontAtlas, kAtlasWidth, kAtlasHeight};
  if (BigFontAtlas != nullptr) fillPicture(atlas, 60);
  for (uint8_t& row : SmallFont) row = static_cast<uint8_t>(nextPattern() & nextPattern());
  noteAssetsChanged();
}

uint16_t frameSource[kFramePixels];

void BM_GfxMemcpyFrame(benchmark::State& state) {
  for (uint16_t& pixel : frameSource) pixel = nextPattern();
  for (auto _ : state) {
    std::memcpy(game.FrameBuffer, frameSource, sizeof game.FrameBuffer);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GfxMemcpyFrame);

// Runs one drawing call per iteration.
template <typename Draw>
void runDraw(benchmark::State& state, Draw draw) {
  prepareAssets();
  clearFrame(0);
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
}

void BM_GfxDrawDog(benchmark::State& s) {
  runDraw(s, [] { drawDog(1, 80, 80, false); });
}
void BM_GfxDrawDogMirrored(benchmark::State& s) {
  runDraw(s, [] { drawDog(1, 80, 80, true); });
}
void BM_GfxDrawDogClipped(benchmark::State& s) {
  runDraw(s, [] { drawDog(1, -8, 210, false); });
}
void BM_GfxDrawDogHalf(benchmark::State& s) {
  runDraw(s, [] { drawDogHalf(2, 120, 120); });
}
void BM_GfxDrawSpider(benchmark::State& s) {
  runDraw(s, [] { drawSpider(3, 60, 60); });
}
void BM_GfxDrawSpiderHalf(benchmark::State& s) {
  runDraw(s, [] { drawSpiderHalf(3, 160, 90); });
}
void BM_GfxDrawTile(benchmark::State& s) {
  runDraw(s, [] { drawTile(6, 78, 78); });
}
void BM_GfxDrawTileHalf(benchmark::State& s) {
  runDraw(s, [] { drawTileHalf(3, 73, 188); });
}
void BM_GfxClearFrame(benchmark::State& s) {
  runDraw(s, [] { clearFrame(0); });
}
void BM_GfxDrawBackground(benchmark::State& s) {
  runDraw(s, [] { drawBackground(backdrop); });
}
void BM_GfxDrawBarStatusPanel(benchmark::State& s) {
  runDraw(s, [] { drawBar(statusPanel, 44, 176); });
}
void BM_GfxDrawBarInverted(benchmark::State& s) {
  runDraw(s, [] { drawBarInverted(menuBar, 23, 60); });
}
void BM_GfxInvertRows(benchmark::State& s) {
  runDraw(s, [] { invertRows(60, 16); });
}
void BM_GfxInvertRect(benchmark::State& s) {
  runDraw(s, [] { invertRect(40, 120, 16, 16); });
}
void BM_GfxDrawTitle(benchmark::State& s) {
  runDraw(s, [] { drawTitle("HIGH SCORES", 0, 2); });
}
void BM_GfxDrawBigText(benchmark::State& s) {
  runDraw(s, [] { drawBigText("LOADING..", 16, 100); });
}
void BM_GfxDrawBigText10x10(benchmark::State& s) {
  runDraw(s, [] { drawBigTextScaled("SCORE 00120", 10, 10, 2, 182); });
}
void BM_GfxDrawSmallText(benchmark::State& s) {
  runDraw(s, [] { drawSmallText("Dig out all six bones", 4, 40, 0xFFFF); });
}
BENCHMARK(BM_GfxDrawDog);
BENCHMARK(BM_GfxDrawDogMirrored);
BENCHMARK(BM_GfxDrawDogClipped);
BENCHMARK(BM_GfxDrawDogHalf);
BENCHMARK(BM_GfxDrawSpider);
BENCHMARK(BM_GfxDrawSpiderHalf);
BENCHMARK(BM_GfxDrawTile);
BENCHMARK(BM_GfxDrawTileHalf);
BENCHMARK(BM_GfxClearFrame);
BENCHMARK(BM_GfxDrawBackground);
BENCHMARK(BM_GfxDrawBarStatusPanel);
BENCHMARK(BM_GfxDrawBarInverted);
BENCHMARK(BM_GfxInvertRows);
BENCHMARK(BM_GfxInvertRect);
BENCHMARK(BM_GfxDrawTitle);
BENCHMARK(BM_GfxDrawBigText);
BENCHMARK(BM_GfxDrawBigText10x10);
BENCHMARK(BM_GfxDrawSmallText);

// One frame as a busy screen draws it: backdrop, three bars, twenty sprites
// (some cut at the edges), a title line and ten lines of running text.
void composeFrame() {
  drawBackground(backdrop);
  drawBar(menuBar, 23, 0);
  drawBarInverted(menuBar, 23, 40);
  drawBar(statusPanel, 44, 176);
  for (int i = 0; i < 10; ++i) {
    drawDog(i % 6, -6 + i * 19, 20 + i * 15, i % 2 == 1);
    drawSpider(i % 5, 170 - i * 19, 10 + i * 16);
  }
  drawTitle("HIGH SCORES", 0, 2);
  for (int line = 0; line < 10; ++line) {
    drawSmallText("1. ZELBY       012345", 4, 24 + line * 15, 0xFFE0);
  }
}

void BM_GfxComposedFrame(benchmark::State& s) { runDraw(s, composeFrame); }
BENCHMARK(BM_GfxComposedFrame);

}  // namespace
