#include "board/verificationWorkers.h"

#include <unistd.h>

#include <algorithm>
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
// Idle workers but the first wait for a signal alone (bounded only so that
// the wait is finite); the first looks every lookAround.
constexpr std::chrono::milliseconds kWaitForSignal{3600 * 1000};

}  // namespace

void VerificationWorkers::start(const WorkerSettings& settings) {
  settings_ = settings;
  // Set before the first thread starts, because each worker reads it at once to build its owner
  // name.
  process_ = randomHex(6);
  stopping_ = false;
  for (int i = 0; i < settings.workers; ++i) threads_.emplace_back([this, i] { work(i); });
}

void VerificationWorkers::wake() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (wakes_ < settings_.workers) ++wakes_;  // one look each is enough
  }
  wakeUp_.notify_one();
}

void VerificationWorkers::stop() {
  {
    // The flag is atomic, yet it changes under the mutex: set between a sleeper's test and its
    // wait, it would miss the notify and that sleeper would wait out its full time.
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wakeUp_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  // Leaves nothing to join when the destructor calls this again after an explicit stop.
  threads_.clear();
}

void VerificationWorkers::rest(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> hold(mutex_);
  wakeUp_.wait_for(hold, most, [this] { return stopping_.load(); });
}

bool VerificationWorkers::idle(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> hold(mutex_);
  // A wake() while every worker was busy is kept for the next one to idle.
  const bool woken =
      wakeUp_.wait_for(hold, most, [this] { return stopping_.load() || wakes_ > 0; });
  if (woken && wakes_ > 0) --wakes_;
  return woken;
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
    rest(pause);  // a wake() meanwhile is for a worker that is free
    if (pause < std::chrono::milliseconds(2000)) pause *= 2;
  }
}

void VerificationWorkers::work(int index) {
  BoardStore& store = *settings_.store;
  const std::string owner = process_ + "-" + std::to_string(index);
  ReplayFolder folder(settings_.limits.scratchRoot);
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
      idle(index == 0 ? settings_.lookAround : kWaitForSignal);
      continue;
    }
    // There may be more: another worker looks too, so a burst spreads.
    wake();
    replay(claimed.value, owner, folder);
  }
}

void VerificationWorkers::replay(const ClaimedRun& run, const std::string& owner,
                                 ReplayFolder& folder) {
  const std::string name = "run " + std::to_string(run.id);
  if (run.attempts > settings_.attempts) {
    // Its earlier replays never ended: each took a board down with it.
    boardFailed(run, owner, "its earlier replays never ended");
    return;
  }
  const auto began = std::chrono::steady_clock::now();
  const ReplayOutcome outcome = replayRun(run.recording, run.game, settings_.limits, folder);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (outcome.boardFault) {
    boardFailed(run, owner, outcome.log);
    return;
  }
  if (!keepVerdict(run.id, owner, outcome.verdict)) return;
  char took[32];
  std::snprintf(took, sizeof took, "%.0f ms", ms);
  if (settings_.verdictRecorded) settings_.verdictRecorded(outcome.verdict, ms / 1000);
  logInfo("verified " + name + " in " + took + ": " + describe(outcome.verdict));
}

// Never the player's fault: the run is tried again later, by any board, and
// set aside for the board's keeper after its last attempt.
void VerificationWorkers::boardFailed(const ClaimedRun& run, const std::string& owner,
                                      const std::string& why) {
  const std::string name = "run " + std::to_string(run.id);
  logError(name + ": the board could not replay it (attempt " + std::to_string(run.attempts) +
           " of " + std::to_string(settings_.attempts) + "): " + escapedForLog(why));
  if (run.attempts >= settings_.attempts) {
    const StoreStatus aside = settings_.store->setRunAside(run.id, owner);
    if (aside.done()) logError(name + " is set aside as board-error");
    if (aside.fault()) logError(name + " could not be set aside: " + aside.error);
    return;
  }
  const int shift = run.attempts > 1 ? std::min(run.attempts - 1, 12) : 0;
  const int wait = std::min(settings_.retrySeconds * (1 << shift), 3600);
  const StoreStatus later = settings_.store->retryRunLater(run.id, owner, wait);
  if (later.fault()) logError(name + " could not be put off (its lease runs out): " + later.error);
}
