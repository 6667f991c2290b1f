// --keep-recordings-days: once an hour, the recordings of decided runs older
// than that are dropped, except those of each board's best and of hidden runs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class BoardStore;

class RecordingKeeper {
 public:
  ~RecordingKeeper() { stop(); }
  // Prunes now, then every `everySeconds`, until stop().
  void start(BoardStore* store, int days, int everySeconds = 3600);
  void stop();

 private:
  void run(BoardStore* store, int days, int everySeconds);

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};
