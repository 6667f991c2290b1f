// A board's connections to its database: at most a given number open at
// once, shared by the HTTP threads and the workers, each lent to one caller
// at a time; a connection that was lost is dropped, one idle for a while is
// closed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/database.h"

class ConnectionPool {
 public:
  struct Settings {
    std::string where;
    DatabaseOptions options;  // for the connections it opens (never creating a file)
    int most = 8;
    std::chrono::milliseconds patience{5000};  // how long a caller waits for a connection
    std::chrono::seconds idleLife{60};         // an idle connection is closed after this
  };

  // `first` is the connection the store opened (and made the schema on).
  ConnectionPool(const Settings& settings, std::unique_ptr<Database> first);
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  class Lease {
   public:
    Lease() = default;
    Lease(ConnectionPool* pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();
    Database* operator->() const { return db_.get(); }
    Database& operator*() const { return *db_; }
    explicit operator bool() const { return db_ != nullptr; }

   private:
    void giveBack();
    ConnectionPool* pool_ = nullptr;
    std::unique_ptr<Database> db_;
  };

  // A connection for the caller alone until the lease ends; an empty lease
  // with a message when none could be had within the patience.
  Lease take(std::string* error);
  // Open connections, lent or idle.
  int open();
  // Connections opened in place of lost ones, so far.
  uint64_t reconnects();

 private:
  struct Idle {
    std::unique_ptr<Database> db;
    std::chrono::steady_clock::time_point since;
  };
  void giveBack(std::unique_ptr<Database> db);
  void closeStale(std::chrono::steady_clock::time_point now, std::vector<Idle>* closing);

  Settings settings_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<Idle> idle_;  // the most recently used last
  int open_ = 0;            // idle, lent, or being opened
  int lost_ = 0;            // lost and not yet opened again
  uint64_t reconnects_ = 0;
};
