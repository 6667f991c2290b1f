// The threads that take waiting runs from the database and replay them. Runs
// are claimed under a lease: the work of a process that dies is taken up by
// another (or by this one after a restart) once the lease runs out.
#pragma once

#include <atomic>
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
  void idle(std::chrono::milliseconds most);
  bool keepVerdict(int64_t id, const std::string& owner, const Verdict& verdict);

  WorkerSettings settings_;
  std::string process_;  // names this process's leases
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wakeUp_;
};
