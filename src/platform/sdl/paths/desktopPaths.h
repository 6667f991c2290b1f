// Where the desktop game finds its files and keeps the player's: the two
// layouts (portable folder, installed tree), the options that override them,
// and the XDG folders. No SDL here, so the decisions can be tested alone.
#pragma once

#include <string>

struct PathRequest {
  std::string executableFolder;   // ends in '/'
  std::string installedDataPath;  // from the executable's folder to share/zelbydog/
  std::string dataOption;         // --data DIR, or empty
  std::string saveOption;         // --save-dir DIR, or empty
  std::string home;               // $HOME, or the password entry's home
  std::string xdgDataHome;        // $XDG_DATA_HOME as set (may be empty or relative)
  std::string xdgConfigHome;      // $XDG_CONFIG_HOME as set
};

// What the file system is asked; tests give their own answers.
struct PathProbe {
  bool (*isFolder)(const std::string& path);
  bool (*isWritableFolder)(const std::string& path);
};

struct GamePaths {
  bool installed = false;  // data from share/zelbydog/, scores in the player's folder
  std::string dataFolder;  // holds Graph/ and Sound/, ends in '/'
  std::string dataReason;
  std::string saveFolder;  // holds highscore.dat and screenshots/, ends in '/'; empty: none
  std::string saveReason;
  std::string settingsFile;  // zelbydog.conf; empty when there is no home to keep it in
  std::string settingsReason;
  std::string notice;  // to be said once at start-up, or empty
};

GamePaths resolveGamePaths(const PathRequest& request, const PathProbe& probe);

// The real file system's answers.
PathProbe fileSystemProbe();

// The request as this process sees it: its executable, environment and options.
PathRequest currentPathRequest(const std::string& dataOption, const std::string& saveOption);

// The lines of --print-paths.
std::string describeGamePaths(const GamePaths& paths);
