// Every RGB565 colour widened for the canvas (canvasPixels.h, the vector
// widening where the build has it) against the rule of the picture files
// (rgb565.h): prints how many differ, and fails on any.
#include <cstdint>
#include <cstdio>

#include "platform/common/rgb565.h"
#include "platform/web/canvasPixels.h"

namespace {

constexpr int kColours = 1 << 16;
uint16_t colours[kColours];
uint32_t widened[kColours];

uint32_t asTheFilesWiden(uint16_t colour) {
  uint8_t rgb[3];
  widenRgb565(colour, rgb);
  return 0xFF000000U | uint32_t{rgb[2]} << 16 | uint32_t{rgb[1]} << 8 | rgb[0];
}

}  // namespace

int main() {
  for (int i = 0; i < kColours; ++i) colours[i] = static_cast<uint16_t>(i);
  widenToCanvas(colours, widened, kColours);
  int differing = 0;
  for (int i = 0; i < kColours; ++i) {
    if (widened[i] == asTheFilesWiden(colours[i])) continue;
    if (differing++ < 5) {
      std::printf("colour %04x: canvas %08x, files %08x\n", i, widened[i],
                  asTheFilesWiden(colours[i]));
    }
  }
  std::printf("%d of %d colours differ (%d at a time)\n", differing, kColours, kCanvasPixelStep);
  return differing == 0 ? 0 : 1;
}
