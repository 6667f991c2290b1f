// Replays a run in a child zelbydog-headless --games under hard limits, and
// ranks the game it offers (or, for a run that names none, its best game that
// ended with a score). The child reads the game data in place and writes only
// its own scratch folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "board/boardStore.h"
#include "board/replayChild.h"

struct VerifierLimits {
  std::string headless;     // the zelbydog-headless to run
  std::string gameData;     // holds Graph/ and Sound/; only read
  std::string scratchRoot;  // each replay's folder is made (and removed) here
  ChildLimits child;
};

// What a replay came to: a verdict on the run, or a fault of the board's own
// machine (no scratch space, no fork, the data unreadable, a signal the board
// did not send), which is never the player's: the run is tried again later.
struct ReplayOutcome {
  bool boardFault = false;
  Verdict verdict;  // when not a fault
  std::string log;  // what failed, for the log alone: it may name paths
};

// A worker's folder for its replays, made once in the scratch root and emptied
// before and after each replay, so that no folder is made and removed per
// replay. Removed with its worker.
class ReplayFolder {
 public:
  explicit ReplayFolder(std::string scratchRoot) : root_(std::move(scratchRoot)) {}
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;

  // Made (the first time) and empty; false with a message.
  bool ready(std::string* error);
  void empty();
  const std::string& path() const { return path_; }

 private:
  std::string root_;
  std::string path_;
};

ReplayOutcome replayRun(const std::string& recording, std::optional<int32_t> game,
                        const VerifierLimits& limits, ReplayFolder& folder);

// The verdict that a replay's --games record (of the one game chosen) calls for.
ReplayOutcome outcomeOfGames(const std::string& gamesJson, std::optional<int32_t> game);
