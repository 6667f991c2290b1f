// Pausing: while the player or the window asks for it, no frame runs. The wait
// happens where the host would wait for the next frame anyway (or, should
// frames run late, after the next presentation), so the game's own frames
// never notice; afterwards the pacing rule simply finds a late frame.
#include "platform/sdl/sdlBackend.h"

namespace {

constexpr Uint32 kWakeEveryMs = 250;  // to answer other copies while paused

bool playerPaused = false;
bool windowShown = true;
bool windowFocused = true;
bool pausedNow = false;
int presentsSinceAsked = 0;
uint16_t pausedPicture[kDisplayWidth * kDisplayHeight];

// "PAUSED" in a 5 x 7 face, one row per byte, high bit on the left.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr uint8_t kLabel[6][kGlyphHeight] = {
    {0xF0, 0x88, 0x88, 0xF0, 0x80, 0x80, 0x80},  // P
    {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88},  // A
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70},  // U
    {0x78, 0x80, 0x80, 0x70, 0x08, 0x08, 0xF0},  // S
    {0xF8, 0x80, 0x80, 0xF0, 0x80, 0x80, 0xF8},  // E
    {0xF0, 0x88, 0x88, 0x88, 0x88, 0x88, 0xF0},  // D
};
constexpr int kLabelScale = 3;
constexpr int kLabelAdvance = (kGlyphWidth + 1) * kLabelScale;
constexpr uint16_t kInk = 0xFFFF;
constexpr uint16_t kShadow = 0x0000;

bool windowWantsPause() { return !windowShown || (desktopSettings().pauseOnFocusLoss && !windowFocused); }

bool pauseWanted() { return playerPaused || windowWantsPause(); }

void plotBlock(int x, int y, uint16_t colour) {
  for (int dy = 0; dy < kLabelScale; ++dy) {
    for (int dx = 0; dx < kLabelScale; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px >= 0 && px < kDisplayWidth && py >= 0 && py < kDisplayHeight) pausedPicture[py * kDisplayWidth + px] = colour;
    }
  }
}

void drawLabel(int left, int top, uint16_t colour) {
  for (int letter = 0; letter < 6; ++letter) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((kLabel[letter][row] & (0x80 >> column)) == 0) continue;
        plotBlock(left + letter * kLabelAdvance + column * kLabelScale, top + row * kLabelScale, colour);
      }
    }
  }
}

// Deviation [pause]: no frame runs while paused; the last picture is shown dimmed.
// The last picture at half brightness, "PAUSED" across its middle.
void showPausedPicture() {
  const uint16_t* last = presentedPicture();
  for (int i = 0; i < kDisplayWidth * kDisplayHeight; ++i) pausedPicture[i] = static_cast<uint16_t>((last[i] >> 1) & 0x7BEF);
  const int width = 6 * kLabelAdvance - kLabelScale;
  const int left = (kDisplayWidth - width) / 2;
  const int top = (kDisplayHeight - kGlyphHeight * kLabelScale) / 2;
  drawLabel(left + 1, top + 1, kShadow);
  drawLabel(left, top, kInk);
  showPicture(pausedPicture);
}

bool needsRedraw(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  return event.window.event == SDL_WINDOWEVENT_EXPOSED ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

// Sleeps in SDL's event wait until something asks the game to go on.
void waitWhilePaused() {
  pausedNow = true;
  holdSound(true);
  showPausedPicture();
  while (pauseWanted() && !closeWaiting() && desktopWindow() != nullptr) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWakeEveryMs) != 0) {
      handleDesktopEvent(event);
      if (needsRedraw(event) && pauseWanted()) showPausedPicture();
    }
    answerInstanceRequests();
  }
  holdSound(false);
  pausedNow = false;
  presentsSinceAsked = 0;
}

}  // namespace

void togglePause() { playerPaused = !playerPaused; }

// A window brought back is a pause the window asked for, ended.
void windowFocusChanged(bool focused) { windowFocused = focused; }

void windowShownChanged(bool shown) {
  windowShown = shown;
  if (shown) windowFocused = true;
}

bool gamePaused() { return pausedNow; }

bool pauseIfAsked() {
  if (!pauseWanted() || pausedNow || desktopWindow() == nullptr) return false;
  waitWhilePaused();
  return true;
}

// Frames that run late never let the host wait: pause after the next picture.
void pauseAfterPresent() {
  if (!pauseWanted() || pausedNow) {
    presentsSinceAsked = 0;
    return;
  }
  if (++presentsSinceAsked >= 2) waitWhilePaused();
}
