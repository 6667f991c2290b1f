// Plays an input script into the game by frame number, for every host that
// replays one (the headless runner, the desktop's --replay, the browser
// page's ?script=). Hosts hand it to the core, which posts each frame's events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "script/inputScript.h"

class ScriptPlayer {
 public:
  // Keeps the script's events in frame order (file order within a frame).
  explicit ScriptPlayer(InputScript script);

  // Posts every event of frames up to `frame` not posted yet.
  void postEventsUpTo(int32_t frame);

  // The seed the script names, if any.
  std::optional<uint32_t> seed() const { return script_.seed; }

  // The last frame an event names, or -1 for a script without events.
  int32_t lastEventFrame() const;

  // The frames the recorded session ran, when the script says.
  std::optional<int32_t> recordedFrames() const;

 private:
  InputScript script_;
  size_t next_ = 0;
  uint16_t codes_[kGameKeyCount];
};
