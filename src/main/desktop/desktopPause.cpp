#include "main/desktop/desktopPause.h"

#include <cstdint>

#include "main/pausedPicture.h"
#include "platform/platform.h"
#include "platform/sdl/desktopControl.h"

namespace {

constexpr uint32_t kWakeEveryMs = 250;  // to answer other copies while paused

bool playerPaused = false;
bool windowShown = true;
bool windowFocused = true;
bool redrawAsked = false;

void note(DesktopEvent event) {
  switch (event) {
    case DesktopEvent::PauseKey: playerPaused = !playerPaused; break;
    case DesktopEvent::FocusGained: windowFocused = true; break;
    case DesktopEvent::FocusLost: windowFocused = false; break;
    case DesktopEvent::Hidden: windowShown = false; break;
    // A window brought back is a pause the window asked for, ended.
    case DesktopEvent::Shown:
      windowShown = true;
      windowFocused = true;
      break;
    case DesktopEvent::Redraw: redrawAsked = true; break;
  }
}

bool asked() {
  return playerPaused || !windowShown || (desktopPausesOnFocusLoss() && !windowFocused);
}

void takeEvents() {
  DesktopEvent event;
  while (desktopTakeEvent(&event)) note(event);
}

}  // namespace

bool pauseWanted() {
  takeEvents();
  redrawAsked = false;  // a frame is about to repaint anyway
  // A close asked while paused ends the pause: only a frame's drain takes it.
  return asked() && !desktopCloseAsked();
}

void holdPause() {
  if (platformBeginDraw() == nullptr) return;  // no window to pause in
  desktopHoldGame(true);
  composePausedPicture();
  showPausedPicture();
  while (asked() && !desktopCloseAsked()) {
    desktopWaitForEvents(kWakeEveryMs);
    takeEvents();
    if (redrawAsked && asked()) showPausedPicture();
    redrawAsked = false;
  }
  desktopHoldGame(false);
}
