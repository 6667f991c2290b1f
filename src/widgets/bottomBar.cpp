// The bottom bar with its caption ("OK", "NEXT PAGE").
#include "widgets/bottomBar.h"

#include "gfx/blitters.h"
#include "gfx/text.h"

constexpr int kBarHeight = 23;
constexpr int kBarTop = 197;
constexpr int kCaptionY = 201;

void drawBottomBar(const char* caption, int captionX) {
  drawBar(menuBar, kBarHeight, kBarTop);
  drawTitle(caption, captionX, kCaptionY);
}
