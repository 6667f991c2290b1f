// What asks for a pause, reported to the host, which holds it between frames.
// While it does, key presses are dropped (releases still go through) and the
// sound waits.
#include "platform/common/backgroundWrite.h"
#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"

namespace {

// Read by the host after every frame: a few suffice. When full the newest is
// dropped, and a pause key is never among the oldest for long.
constexpr int kEventCapacity = 32;

DesktopEvent events[kEventCapacity];
int front = 0;
int waiting = 0;
bool held = false;

}  // namespace

void reportDesktopEvent(DesktopEvent event) {
  if (waiting == kEventCapacity) return;
  events[(front + waiting) % kEventCapacity] = event;
  ++waiting;
}

bool gameHeld() { return held; }

bool desktopTakeEvent(DesktopEvent* event) {
  if (waiting == 0) return false;
  *event = events[front];
  front = (front + 1) % kEventCapacity;
  --waiting;
  return true;
}

// A save handed over just before the pause starts in it.
void desktopWaitForEvents(uint32_t ms) {
  startHandedOverWrite();
  if (desktopWindow() == nullptr) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) handleDesktopEvent(event);
  answerInstanceRequests();
}

void desktopHoldGame(bool hold) {
  held = hold;
  holdSound(hold);
}

bool desktopCloseAsked() { return closeWaiting(); }

bool desktopPausesOnFocusLoss() { return desktopSettings().pauseOnFocusLoss; }
