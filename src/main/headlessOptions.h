// The command line of zelbydog-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FrameOutput {
  int32_t frame;  // -1 for the start-up splash
  std::string path;
};

struct HeadlessOptions {
  std::string dataFolder;  // empty: beside the executable
  std::optional<uint32_t> seed;
  std::string inputPath;
  std::optional<int32_t> frames;
  std::vector<FrameOutput> screenshots;
  std::vector<FrameOutput> states;
  std::string hashLogPath;  // empty: no hash log
  int32_t xPitch = 2;
  int32_t yPitch = 352;
  uint32_t startTick = 1000;
  bool timedemo = false;
  bool help = false;
};

extern const char* const kHeadlessUsage;

// False with a message naming the bad option.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error);
