// Runs stored by any board on the same PostgreSQL database, heard of as they
// come (LISTEN/NOTIFY: a trigger announces every run that starts waiting), so
// idle workers need not ask the database over and over.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "board/database.h"

// The channel the schema's trigger notifies.
constexpr const char* kRunsChannel = "zelbydog_runs";

class RunNotices {
 public:
  // Listens on a connection of its own, calling `heard` from its own thread
  // for each notice; reconnects by itself when the connection is lost.
  RunNotices(const std::string& where, const DatabaseOptions& options, std::function<void()> heard);
  ~RunNotices();
  RunNotices(const RunNotices&) = delete;
  RunNotices& operator=(const RunNotices&) = delete;

 private:
  void listen();

  std::string where_;
  DatabaseOptions options_;
  std::function<void()> heard_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
