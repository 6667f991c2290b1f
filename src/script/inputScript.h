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

// The format written today; the optional first line "version 1" says so.
constexpr int kInputScriptVersion = 1;

// "F down KEY" or "F up KEY".
std::string formatInputEvent(const InputEvent& event);

// Parses a whole script, with or without its "version 1" line. On a bad line, returns false and sets error to a
// message naming the line.
bool parseInputScript(const std::string& text, InputScript* script, std::string* error);

// Reads and parses the script file at path. On failure, returns false and sets
// error to a message naming the file (and the line, for a bad one).
bool loadInputScriptFile(const std::string& path, InputScript* script, std::string* error);
