// The command line of zelbydog-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/displayLayout.h"

struct FrameOutput {
  int32_t frame;  // -1 for the start-up splash
  std::string path;
};

struct HeadlessOptions {
  std::string dataFolder;  // empty: beside the executable
  std::string saveFolder;  // empty: the data folder's Graph/
  std::optional<uint32_t> seed;
  std::string inputPath;
  std::optional<int32_t> frames;
  std::vector<FrameOutput> screenshots;
  std::vector<FrameOutput> states;
  std::string hashLogPath;     // empty: no hash log
  std::string frameTimesPath;  // empty: no frame times
  std::string gamesPath;       // empty: no games record; "-": standard output
  // The games record holds only one game, so that it stays small however many
  // the session played: the one that began on this frame, or the best scored.
  std::optional<int32_t> onlyGameAt;
  bool onlyBestGame = false;
  int32_t xPitch = kPlainXPitch;
  int32_t yPitch = kPlainYPitch;
  uint32_t startTick = 1000;
  bool timedemo = false;
  bool checkKeptPictures = false;
  bool workBetweenFrames = false;
  bool help = false;
};

// The usage line, and the whole --help text.
std::string headlessUsage();
std::string headlessHelp();

// False with a message naming the bad option.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error);

// Frame functions the run lasts: --frames, or one past the last frame that an
// option or the script names (lastScriptFrame, -1 for none), at least one, and
// at least the frames a recording says its session ran. False with a message
// naming the frame when that is beyond the largest frame count.
bool headlessRunLength(const HeadlessOptions& options, int32_t lastScriptFrame,
                       std::optional<int32_t> recordedFrames, int32_t* frames, std::string* error);
