// The cost of one play frame on the largest level, in both views (kept from
// the frame before, as while the dog stands, and drawn afresh), and on the
// smallest, beside a plain copy of one frame; the frame budget is 31 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "allocationReport.h"

#include "game/playScreen.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "gfx/text.h"
#include "shell/frameBuffer.h"
#include "shell/gameRandom.h"
#include "shell/keyLatch.h"

namespace {

// Arbitrary colours, about `keyedPercent` of them transparent.
void fillPicture(const Image& image, int keyedPercent) {
  uint32_t state = 99u + static_cast<uint32_t>(image.width * image.height);
  for (int i = 0; i < image.width * image.height; ++i) {
    state = state * 1103515245u + 12345u;
    const uint16_t colour = static_cast<uint16_t>(state >> 16);
    const bool keyed = static_cast<int>((state >> 8) % 100) < keyedPercent;
    image.pixels[i] = keyed ? ColourKey : (colour == ColourKey ? 0 : colour);
  }
}

// Asset memory as the game reserves it, filled with pictures of our own; the
// atlas stays black, so every letter of the panel draws all its pixels. Done
// by every benchmark that needs it: another may have released the assets or
// loaded other pictures.
bool prepareAssets() {
  if (!reserveAssetMemory()) return false;
  for (const Image& image : DogFrames) fillPicture(image, 40);
  for (const Image& image : SpiderFrames) fillPicture(image, 50);
  for (int t = 0; t < 8; ++t) fillPicture(TileSet[t], t >= 6 ? 50 : 0);
  fillPicture(statusPanel, 0);
  noteAssetsChanged();
  loadFonts("", "");
  return true;
}

// A level as a game would start it, the dog standing, no keys down.
void startBenchLevel(int level) {
  std::memset(&game.keyLatch, 0, sizeof game.keyLatch);
  seedGameRandom(2024);
  setRandomSource(nullptr);
  startNewGame();
  game.play.level = static_cast<int16_t>(level);
  startLevel();
}

// How the view of each frame comes about: kept from the frame before (the dog
// stands), or drawn afresh because the camera moved a pixel, as it does while
// the dog walks near an edge of the window and no wait drew it ahead.
enum class View : uint8_t { Kept, Drawn };

// Moves the camera a pixel to and fro, inside the band followCamera leaves be.
void nudgeCamera() {
  const int16_t middle = static_cast<int16_t>(game.play.dogX - 80);
  game.play.cameraX = static_cast<int16_t>(game.play.cameraX == middle ? middle + 1 : middle);
}

// One playFrame per iteration. The energy is topped up so that fights never
// end the game; the map view is reopened after a contact closes it.
void runFrames(benchmark::State& state, int level, bool map, View view = View::Kept) {
  if (!prepareAssets()) {
    state.SkipWithError("no asset memory");
    return;
  }
  startBenchLevel(level);
  const long before = allocationsSoFar();
  for (auto _ : state) {
    game.play.energy = kFullEnergy;
    game.play.mapView = map ? 1 : 0;
    if (view == View::Drawn) nudgeCamera();
    playFrame();
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.counters["spiders"] =
      game.play.spiderCount < kSpiderCapacity ? game.play.spiderCount : kSpiderCapacity;
}

void PlayFrameLevel8FullView(benchmark::State& state) { runFrames(state, 8, false); }
void PlayFrameLevel8MapView(benchmark::State& state) { runFrames(state, 8, true); }
void PlayFrameLevel0FullView(benchmark::State& state) { runFrames(state, 0, false); }
void PlayFrameLevel8FullViewDrawn(benchmark::State& state) {
  runFrames(state, 8, false, View::Drawn);
}
BENCHMARK(PlayFrameLevel8FullView)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameLevel8MapView)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameLevel0FullView)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameLevel8FullViewDrawn)->Unit(benchmark::kMicrosecond);

uint16_t frameCopySource[kFramePixels];

// 77,440 bytes: what presenting a frame costs at the least.
void PlayFrameSizedMemcpy(benchmark::State& state) {
  for (int i = 0; i < kFramePixels; ++i)
    frameCopySource[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  for (auto _ : state) {
    std::memcpy(game.FrameBuffer, frameCopySource, sizeof game.FrameBuffer);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(sizeof game.FrameBuffer));
}
BENCHMARK(PlayFrameSizedMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
