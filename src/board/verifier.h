// Replays a run in a child zelbydog-headless --games under hard limits, and
// ranks its best game that ended with a score.
#pragma once

#include <cstdint>
#include <string>

#include "board/boardStore.h"

struct VerifierLimits {
  std::string headless;     // the zelbydog-headless to run
  std::string gameData;     // holds Graph/ and Sound/
  std::string scratchRoot;  // each replay's folder is made (and removed) here
  int cpuSeconds = 60;
  int wallSeconds = 60;
  int64_t memoryBytes = 1024LL * 1024 * 1024;  // 0: no address-space limit
  int64_t fileBytes = 1024 * 1024;
};

// The verdict of one replay; a replay that could not finish within the limits
// is rejected as "replay-failed" with what stopped it.
Verdict verifyRecording(const std::string& recording, const VerifierLimits& limits);

// The verdict that a replay's --games record calls for.
Verdict verdictOfGames(const std::string& gamesJson);
