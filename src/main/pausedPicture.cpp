/*
 * Builds the paused picture in a buffer of its own and puts it on the display as a separate step.
 * composePausedPicture has to run first, while display memory still holds the last frame;
 * showPausedPicture only copies the buffer out, so repeating it does not dim the picture again.
 */
#include "main/pausedPicture.h"

#include <cstdint>
#include <cstring>

#include "platform/common/displayLayout.h"
#include "platform/platform.h"

namespace {

uint16_t pausedPicture[kDisplayWidth * kDisplayHeight];

// "PAUSED" in a 5 x 7 face, one row per byte, high bit on the left.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Only the top five bits of a byte are drawn: 0x88 is 10001000, the first and last columns.
constexpr uint8_t kLabel[6][kGlyphHeight] = {
    {0xF0, 0x88, 0x88, 0xF0, 0x80, 0x80, 0x80},  // P
    {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88},  // A
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70},  // U
    {0x78, 0x80, 0x80, 0x70, 0x08, 0x08, 0xF0},  // S
    {0xF8, 0x80, 0x80, 0xF0, 0x80, 0x80, 0xF8},  // E
    {0xF0, 0x88, 0x88, 0x88, 0x88, 0x88, 0xF0},  // D
};
constexpr int kLabelScale = 3;
// One blank column follows each letter: (5 + 1) * 3 = 18 pixels from letter to letter.
constexpr int kLabelAdvance = (kGlyphWidth + 1) * kLabelScale;
constexpr uint16_t kInk = 0xFFFF;
constexpr uint16_t kShadow = 0x0000;

void plotBlock(int x, int y, uint16_t colour) {
  for (int dy = 0; dy < kLabelScale; ++dy) {
    for (int dx = 0; dx < kLabelScale; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      // Without this test an x past the right edge would land on the next row, and a y past the
      // bottom outside the buffer.
      if (px >= 0 && px < kDisplayWidth && py >= 0 && py < kDisplayHeight) {
        pausedPicture[py * kDisplayWidth + px] = colour;
      }
    }
  }
}

void drawLabel(int left, int top, uint16_t colour) {
  for (int letter = 0; letter < 6; ++letter) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((kLabel[letter][row] & (0x80 >> column)) == 0) continue;
        plotBlock(left + letter * kLabelAdvance + column * kLabelScale, top + row * kLabelScale,
                  colour);
      }
    }
  }
}

// Display memory as the platform gave it for drawing, and how to walk it.
uint8_t* beginDrawing(DisplayWalk* walk) {
  uint8_t* base = platformBeginDraw();
  int32_t xPitch = 0;
  int32_t yPitch = 0;
  platformDisplayPitches(&xPitch, &yPitch);
  *walk = displayWalk(xPitch, yPitch);
  return base;
}

}  // namespace

// Deviation [pause]: no frame runs while paused; the last picture is shown dimmed.
void composePausedPicture() {
  DisplayWalk walk{};
  const uint8_t* base = beginDrawing(&walk);
  if (base != nullptr) {
    copyDisplayToPicture(base, walk, pausedPicture);
    // The shift halves all three RGB565 channels at once; the mask clears bits 10 and 4, where the
    // lowest bits of red and green would spill into the channel below. White, 0xFFFF, shifts to
    // 0x7FFF and is masked to 0x7BEF.
    for (uint16_t& pixel : pausedPicture) pixel = static_cast<uint16_t>((pixel >> 1) & 0x7BEF);
  }
  // The gap after the last letter is left out of the centring: 6 * 18 - 3 = 105 pixels.
  const int width = 6 * kLabelAdvance - kLabelScale;
  const int left = (kDisplayWidth - width) / 2;
  const int top = (kDisplayHeight - kGlyphHeight * kLabelScale) / 2;
  // Shadow first, so that the ink covers it where they overlap.
  drawLabel(left + 1, top + 1, kShadow);
  drawLabel(left, top, kInk);
}

void showPausedPicture() {
  DisplayWalk walk{};
  uint8_t* base = beginDrawing(&walk);
  if (base == nullptr) return;
  copyPictureToDisplay(pausedPicture, base, walk);
  platformEndDraw();
}
