// The threads that take waiting runs from the database and replay them. Runs
// are claimed under a lease: the work of a process that dies is taken up by
// another (or by this one after a restart) once the lease runs out.
//
// Idle workers wait to be woken (a run stored here, or another board's heard
// of through the database) rather than asking the database; one of them
// looks every few seconds for what no signal announces (a dead board's
// leases running out, another process on the same SQLite file).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/boardStore.h"
#include "board/verifier.h"

struct WorkerSettings {
  BoardStore* store = nullptr;
  int workers = 1;
  // Called after each verdict is stored, with its replay's wall-clock seconds.
  std::function<void(const Verdict&, double seconds)> verdictRecorded;
  int leaseSeconds = 90;  // longer than a replay may last
  // A run the board fails to replay (a fault of its own machine) waits this
  // long, twice as long after each further failure, and is set aside as
  // board-error after `attempts` replays.
  int retrySeconds = 30;
  int attempts = 5;
  // How often one idle worker looks for runs that no signal announced.
  std::chrono::milliseconds lookAround{5000};
  VerifierLimits limits;
};

class VerificationWorkers {
 public:
  ~VerificationWorkers() { stop(); }
  void start(const WorkerSettings& settings);
  // A run was stored: one idle worker looks now rather than at its next turn.
  void wake();
  // Lets each worker finish the replay it is in, then joins them.
  void stop();

 private:
  void work(int index);
  // Waits up to `most`, or until wake() or stop(): true when woken.
  bool idle(std::chrono::milliseconds most);
  // Waits up to `most`, or until stop(), leaving wake() to the idle workers.
  void rest(std::chrono::milliseconds most);
  void replay(const ClaimedRun& run, const std::string& owner, ReplayFolder& folder);
  void boardFailed(const ClaimedRun& run, const std::string& owner, const std::string& why);
  bool keepVerdict(int64_t id, const std::string& owner, const Verdict& verdict);

  WorkerSettings settings_;
  std::string process_;  // names this process's leases
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
  int wakes_ = 0;  // wake() calls no worker has answered yet; under mutex_
  std::mutex mutex_;
  std::condition_variable wakeUp_;
};
