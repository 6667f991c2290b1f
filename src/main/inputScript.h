// Input scripts: key events by frame, one per line ("12 down Left"), as the
// headless runner replays them and the desktop game records them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/keyLatch.h"

struct InputEvent {
  int32_t frame;
  bool down;
  GameKey key;
};

struct InputScript {
  std::vector<InputEvent> events;  // in file order
  std::optional<uint32_t> seed;
};

// "F down KEY" or "F up KEY".
std::string formatInputEvent(const InputEvent& event);

// Parses a whole script. On a bad line, returns false and sets error to a
// message naming the line.
bool parseInputScript(const std::string& text, InputScript* script, std::string* error);
