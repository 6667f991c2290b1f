// The game's message queue: SDL events are pumped, without waiting, into the
// common ring that the game peeks at and takes from.
#include "platform/common/messageRing.h"
#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"

namespace {

// One SDL event makes at most this many messages (a pad pulled out lets go
// of every key it held), so events are pumped only while that much room is left.
constexpr int kMostPerEvent = kDesktopKeyCount;

MessageRing messages;
bool closeQueued = false;  // the player asked once; asking again adds nothing

void queueClose() {
  if (closeQueued) return;
  closeQueued = true;
  queueMessage(MessageKind::Close, 0);
}

void handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      messages.post(MessageKind::Paint, 0);
      reportDesktopEvent(DesktopEvent::Redraw);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: reportDesktopEvent(DesktopEvent::Redraw); break;
    case SDL_WINDOWEVENT_CLOSE: queueClose(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: reportDesktopEvent(DesktopEvent::FocusGained); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: reportDesktopEvent(DesktopEvent::FocusLost); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: reportDesktopEvent(DesktopEvent::Hidden); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: reportDesktopEvent(DesktopEvent::Shown); break;
    default: break;
  }
}

}  // namespace

void handleDesktopEvent(const SDL_Event& event) {
  if (windowGone(&event)) queueClose();
  switch (event.type) {
    case SDL_QUIT: queueClose(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKeyboardEvent(event.key); break;
    case SDL_TEXTINPUT: handleTextEvent(event.text); break;
    default: handleControllerEvent(event); break;
  }
}

bool closeWaiting() { return closeQueued; }

bool messageQueueHasRoom() { return messages.room() >= kMostPerEvent; }

namespace {

// Events and requests of other copies arrive only while the window exists.
void pumpEvents() {
  if (desktopWindow() == nullptr) return;
  // Once a drain has emptied the queue, not on every peek: one look a frame.
  if (messages.waiting() == 0) answerInstanceRequests();
  SDL_Event event;
  while (messageQueueHasRoom() && SDL_PollEvent(&event)) handleDesktopEvent(event);
  if (windowGone(nullptr)) queueClose();
}

}  // namespace

void queueMessage(MessageKind kind, uint32_t code) { messages.post(kind, code); }

void platformPostMessage(MessageKind kind, uint32_t code) { queueMessage(kind, code); }

void queueKey(bool down, DesktopKey key) {
  queueMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp, desktopKeyCode(key));
}

void clearMessageQueue() {
  messages.clear();
  closeQueued = false;
}

bool platformPeekMessage(PlatformMessage* message) {
  pumpEvents();
  return messages.peek(message);
}

// Pumps only when nothing waits, so a take removes what the last peek showed.
bool platformTakeMessage(PlatformMessage* message) {
  if (messages.waiting() == 0) pumpEvents();
  return messages.take(message);
}
