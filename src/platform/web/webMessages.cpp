// The game's message queue: the page's keys and touch buttons, and the
// host's input script, post into the common ring.
#include <emscripten/emscripten.h>

#include "platform/common/messageRing.h"
#include "platform/web/webBackend.h"

namespace {

constexpr int kKeyCount = 8;

// Any eight distinct codes do; in the order Up, Down, Left, Right, ButtonA,
// ButtonB, ButtonC, Start.
constexpr uint16_t kKeyCodes[kKeyCount] = {0x0226, 0x0228, 0x0225, 0x0227,
                                           0x025A, 0x0258, 0x0243, 0x020D};

MessageRing messages;

}  // namespace

void platformDefaultKeys(uint16_t codes[8]) {
  for (int i = 0; i < kKeyCount; ++i) codes[i] = kKeyCodes[i];
}

void platformPostMessage(MessageKind kind, uint32_t code) { messages.post(kind, code); }

bool platformPeekMessage(PlatformMessage* message) { return messages.peek(message); }

bool platformTakeMessage(PlatformMessage* message) { return messages.take(message); }

// The page's keyboard and touch buttons: key is a game key's place in the
// order above; a held key's repeats arrive as further downs.
extern "C" EMSCRIPTEN_KEEPALIVE void zdPageKey(int down, int key) {
  if (key < 0 || key >= kKeyCount) return;
  platformPostMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp, kKeyCodes[key]);
}

// A character typed for a name (8 deletes the last one).
extern "C" EMSCRIPTEN_KEEPALIVE void zdPageCharacter(int code) {
  if (code == 8 || (code >= 32 && code < 127)) {
    platformPostMessage(MessageKind::Character, static_cast<uint32_t>(code));
  }
}

void platformTextEntry(bool on) { zd_text_entry(on ? 1 : 0); }

// The page was shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void zdPagePaint() { platformPostMessage(MessageKind::Paint, 0); }
