#include "board/verificationWorkers.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/randomSource.h"
#include "board/storeSweep.h"

namespace {

std::string describe(const Verdict& v) {
  if (v.accepted) {
    return "accepted, score " + std::to_string(v.score) + ", level " + std::to_string(v.level) +
           ", " + std::to_string(v.frames) + " frames";
  }
  return "rejected (" + v.code + "): " + v.reason;
}

constexpr int64_t kTicketSweep = 600LL * 1000000;

}  // namespace

void VerificationWorkers::start(const WorkerSettings& settings) {
  settings_ = settings;
  process_ = randomHex(6);
  stopping_ = false;
  for (int i = 0; i < settings.workers; ++i) threads_.emplace_back([this, i] { work(i); });
}

void VerificationWorkers::wake() { wakeUp_.notify_one(); }

void VerificationWorkers::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wakeUp_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void VerificationWorkers::idle(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> hold(mutex_);
  wakeUp_.wait_for(hold, most, [this] { return stopping_.load(); });
}

// Stores the verdict, trying again as soon as the database answers: false
// when it cannot be (the lease was lost, the board stops, the database refuses).
bool VerificationWorkers::keepVerdict(int64_t id, const std::string& owner,
                                      const Verdict& verdict) {
  auto pause = std::chrono::milliseconds(100);
  for (;;) {
    const StoreStatus stored = settings_.store->finishRun(id, owner, verdict);
    if (stored.done()) return true;
    if (stored.notFound()) {
      logWarning("run " + std::to_string(id) + " was verified elsewhere after its lease ran out; " +
                 "this replay's verdict is dropped");
      return false;
    }
    if (stored.outcome == StoreOutcome::Failed || stopping_) {
      logError("run " + std::to_string(id) +
               " verified but not stored (it will be verified again): " + stored.error);
      return false;
    }
    logWarning("run " + std::to_string(id) +
               " verified; storing its verdict again: " + stored.error);
    idle(pause);
    if (pause < std::chrono::milliseconds(2000)) pause *= 2;
  }
}

void VerificationWorkers::work(int index) {
  BoardStore& store = *settings_.store;
  const std::string owner = process_ + "-" + std::to_string(index);
  int64_t nextSweep = monotonicMicroseconds() + kTicketSweep;  // the board swept as it started
  while (!stopping_) {
    if (index == 0 && monotonicMicroseconds() >= nextSweep) {
      sweepStore(store);
      nextSweep = monotonicMicroseconds() + kTicketSweep;
    }
    const StoreResult<ClaimedRun> claimed = store.claimRun(owner, settings_.leaseSeconds);
    if (claimed.fault()) {
      logError("cannot take a run to verify: " + claimed.error);
      idle(std::chrono::milliseconds(1000));
      continue;
    }
    if (claimed.notFound()) {
      // Other processes' runs show up only here, so look again soon.
      idle(std::chrono::milliseconds(200));
      continue;
    }
    const auto began = std::chrono::steady_clock::now();
    const Verdict verdict = verifyRecording(claimed.value.recording, settings_.limits);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (!keepVerdict(claimed.value.id, owner, verdict)) continue;
    char took[32];
    std::snprintf(took, sizeof took, "%.0f ms", ms);
    if (settings_.verdictRecorded) settings_.verdictRecorded(verdict, ms / 1000);
    logInfo("verified run " + std::to_string(claimed.value.id) + " in " + took + ": " +
            describe(verdict));
  }
}
