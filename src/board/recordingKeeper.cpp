/*
 * One thread prunes the store, then waits for the interval or for stop(). stop() joins that
 * thread, so it returns only after a prune under way has ended, and the store must live until
 * then.
 */
#include "board/recordingKeeper.h"

#include <chrono>
#include <string>

#include "board/boardLog.h"
#include "board/boardStore.h"

void RecordingKeeper::start(BoardStore* store, int days, int everySeconds) {
  stopping_ = false;
  thread_ = std::thread([this, store, days, everySeconds] { run(store, days, everySeconds); });
}

void RecordingKeeper::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Set under the mutex, so the wake cannot fall between the waiting thread's check of the flag
    // and its sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RecordingKeeper::run(BoardStore* store, int days, int everySeconds) {
  const Moderation why{"keep-recordings-days", std::to_string(days) + " days",
                       "the board's --keep-recordings-days", 0, 0};
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stopping_) {
    // Let go while the database works, so that stop() can set its flag meanwhile; the wait below
    // then returns at once.
    hold.unlock();
    const StoreResult<Pruned> pruned = store->prune(days, kRecordingsKeptTop, false, why);
    if (!pruned.done()) {
      logWarning("keeping recordings: the database failed (tried again within the hour): " +
                 pruned.error);
    } else if (pruned.value.recordings > 0) {
      logInfo("dropped " + std::to_string(pruned.value.recordings) +
              " recordings of runs older than " + std::to_string(days) + " days");
    }
    hold.lock();
    wake_.wait_for(hold, std::chrono::seconds(everySeconds), [this] { return stopping_; });
  }
}
