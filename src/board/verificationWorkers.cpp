#include "board/verificationWorkers.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/boardStore.h"
#include "board/randomSource.h"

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

void VerificationWorkers::work(int index) {
  const std::string owner = process_ + "-" + std::to_string(index);
  int64_t nextSweep = nowMicroseconds() + kTicketSweep;  // the board swept once as it started
  while (!stopping_) {
    if (index == 0 && nowMicroseconds() >= nextSweep) {
      std::string sweepError;
      if (!BoardStore::forgetTickets(nowMicroseconds() - kTicketMemory, &sweepError)) {
        logError("cannot drop old tickets: " + sweepError);
      }
      nextSweep = nowMicroseconds() + kTicketSweep;
    }
    std::optional<ClaimedRun> claimed;
    std::string error;
    const int64_t now = nowMicroseconds();
    if (!BoardStore::claimRun(owner, now, now + settings_.leaseSeconds * 1000000LL, &claimed,
                              &error)) {
      logError("cannot take a run to verify: " + error);
      idle(std::chrono::milliseconds(1000));
      continue;
    }
    if (!claimed) {
      // Other processes' runs show up only here, so look again soon.
      idle(std::chrono::milliseconds(200));
      continue;
    }
    const auto began = std::chrono::steady_clock::now();
    const Verdict verdict = verifyRecording(claimed->recording, settings_.limits);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    bool recorded = false;
    if (!BoardStore::finishRun(claimed->id, owner, verdict, nowMicroseconds(), &recorded, &error)) {
      logError("run " + std::to_string(claimed->id) +
               " verified but not stored (it will be verified again): " + error);
      continue;
    }
    char took[32];
    std::snprintf(took, sizeof took, "%.0f ms", ms);
    if (recorded && settings_.verdictRecorded) settings_.verdictRecorded();
    if (recorded) {
      logInfo("verified run " + std::to_string(claimed->id) + " in " + took + ": " +
              describe(verdict));
    } else {
      logWarning("run " + std::to_string(claimed->id) +
                 " was verified elsewhere after its lease ran out; " +
                 "this replay's verdict is dropped");
    }
  }
}
