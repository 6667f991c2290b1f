// Plays an input script into the game by frame number, for every host that
// replays one (the headless runner, the browser page's ?script=).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "main/inputScript.h"

class ScriptPlayer {
 public:
  // Keeps the script's events in frame order (file order within a frame).
  explicit ScriptPlayer(InputScript script);

  // Posts every event of frames up to `frame` not posted yet. Events of frame F
  // must go out before the drain that ends frame F - 1: post frame 0's before
  // coreStart, and frame F + 1's before coreRunFrame runs frame F.
  void postEventsUpTo(int32_t frame);

  // The last frame an event names, or -1 for a script without events.
  int32_t lastEventFrame() const;

  // The frames the recorded session ran, when the script says.
  std::optional<int32_t> recordedFrames() const;

 private:
  InputScript script_;
  size_t next_ = 0;
  uint16_t codes_[kGameKeyCount];
};
