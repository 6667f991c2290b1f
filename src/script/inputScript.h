// Input scripts: key events and typed characters by frame, one per line
// ("12 down Left", "40 char A"), as the headless runner replays them and the
// desktop game and the browser page record them.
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
  // A typed character's code (0 to 127) instead of a key, or -1 for a key.
  int16_t character = -1;

  bool typed() const { return character >= 0; }
};

struct InputScript {
  std::vector<InputEvent> events;  // in file order
  std::optional<uint32_t> seed;
  std::optional<int32_t> rules;   // the rules version it was recorded under
  std::optional<int32_t> frames;  // how many frames the recorded session ran
  // The high-score file the session started from (its 200 bytes), when it
  // was not the game's starting table: the screens after a game over follow it.
  std::optional<std::string> scores;
};

constexpr size_t kScoreFileBytes = 200;

// The format written today. Version 1 files (keys only) still read, as do
// files without a version line.
constexpr int kInputScriptVersion = 2;

// "scores HEX": the table as 400 lowercase hex digits.
std::string formatScoresLine(const std::string& table);

// "F down KEY", "F up KEY" or "F char C".
std::string formatInputEvent(const InputEvent& event);

// A typed event for character code c.
InputEvent typedEvent(int32_t frame, int c);

// Parses a whole script. On a bad line, returns false and sets error to a
// message naming the line.
bool parseInputScript(const std::string& text, InputScript* script, std::string* error);

// Reads and parses the script file at path. On failure, returns false and sets
// error to a message naming the file (and the line, for a bad one).
bool loadInputScriptFile(const std::string& path, InputScript* script, std::string* error);
