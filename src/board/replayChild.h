// One replay child: zelbydog-headless started under hard limits in its
// scratch folder, killed with its board (PR_SET_PDEATHSIG), and waited for
// through a pidfd until its deadline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChildLimits {
  int cpuSeconds = 60;
  int wallSeconds = 60;
  int64_t memoryBytes = 1024LL * 1024 * 1024;  // 0: no address-space limit
  int64_t fileBytes = 1024 * 1024;
};

struct ChildEnd {
  enum class Kind : uint8_t {
    Exited,      // status holds the exit status
    Signalled,   // signal holds the signal
    PastTime,    // the board killed it at its deadline
    NotStarted,  // fork failed, or the child could not set itself up or exec
  } kind = Kind::NotStarted;
  int status = 0;
  int signal = 0;
  double cpuSeconds = 0;  // the child's own
  std::string why;        // for the log: what failed, when it did not start
};

// Runs argv (argv[0] a path) with folder as its working directory, its
// standard error into errorsPath, nothing else of the board's open.
ChildEnd runReplayChild(const std::vector<std::string>& argv, const std::string& folder,
                        const std::string& errorsPath, const ChildLimits& limits);
