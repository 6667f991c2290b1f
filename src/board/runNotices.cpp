/*
 * A thread with its own database connection listens on the runs channel and calls heard_ after
 * each successful LISTEN and whenever notifications arrive. heard_ runs on that thread, which the
 * destructor joins, so what it uses must live until then.
 */
#include "board/runNotices.h"

#include <chrono>

#include "board/boardLog.h"

namespace {

// How often the thread looks whether the board is stopping.
constexpr int kWaitMilliseconds = 500;

}  // namespace

RunNotices::RunNotices(const std::string& where, const DatabaseOptions& options,
                       std::function<void()> heard)
    : where_(where), options_(options), heard_(std::move(heard)) {
  // Started in the body, once the members listen() reads from the arguments are set.
  thread_ = std::thread([this] { listen(); });
}

RunNotices::~RunNotices() {
  stopping_ = true;
  thread_.join();
}

void RunNotices::listen() {
  auto pause = std::chrono::milliseconds(250);
  while (!stopping_) {
    std::string error;
    std::unique_ptr<Database> db = Database::open(where_, &error, options_);
    if (db != nullptr && db->script(std::string("LISTEN ") + kRunsChannel, &error)) {
      pause = std::chrono::milliseconds(250);
      // Runs stored while nobody listened are found by the workers' own look.
      heard_();
      // A count of 0 is a quiet wait and only leads to another look at stopping_; a negative one
      // leaves the loop to reconnect.
      for (int heard = 0; heard >= 0 && !stopping_;) {
        heard = db->awaitNotifications(kWaitMilliseconds, &error);
        if (heard > 0) heard_();
      }
    }
    if (stopping_) break;
    logWarning("cannot listen for new runs (listening again): " + error);
    // Slept in steps of 50 ms, so the destructor need not wait out a long pause.
    const auto until = std::chrono::steady_clock::now() + pause;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Failures in a row wait 250, 500, 1000, 2000, then 4000 ms each time.
    if (pause < std::chrono::seconds(4)) pause *= 2;
  }
}
