// The desktop game's command line.
#pragma once

#include <string>

struct DesktopOptions {
  std::string dataFolder;  // --data
  std::string saveFolder;  // --save-dir
  std::string recordPath;  // --record
  std::string replayPath;  // --replay
  std::string renderer;    // --renderer: auto, gpu or software; empty: the settings'

  bool printPaths = false;
  bool printSettings = false;
  bool help = false;
  bool version = false;
};

// The usage line, and the whole --help text: options, keys, and where the
// settings are.
std::string desktopUsage();
std::string desktopHelp();

// False with a message naming the bad option.
bool parseDesktopOptions(int argc, char** argv, DesktopOptions* options, std::string* error);
