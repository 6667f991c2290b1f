#include "script/scriptPlayer.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "script/replayLength.h"

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {
  std::stable_sort(script_.events.begin(), script_.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  // The codes the window sets up, known before it opens.
  platformDefaultKeys(codes_);
}

void ScriptPlayer::postEventsUpTo(int32_t frame) {
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    const InputEvent& event = script_.events[next_++];
    if (event.typed()) {
      // Typed characters share the key queue, so their order among keys holds.
      platformPostMessage(MessageKind::Character, static_cast<uint32_t>(event.character));
      continue;
    }
    platformPostMessage(event.down ? MessageKind::KeyDown : MessageKind::KeyUp,
                        codes_[static_cast<int>(event.key)]);
  }
}

std::optional<int32_t> ScriptPlayer::recordedFrames() const { return script_.frames; }

int32_t ScriptPlayer::lastEventFrame() const { return ::lastEventFrame(script_); }
