/*
 * Lends database connections to callers and takes them back when their leases end. take() hands
 * out an idle connection, opens a new one while the limit allows, or waits for a return.
 * giveBack() keeps a usable connection and drops a broken one, then wakes one waiter. One mutex
 * guards the idle list and the counts, but connections are opened and closed outside it.
 */
#include "board/connectionPool.h"

ConnectionPool::ConnectionPool(const Settings& settings, std::unique_ptr<Database> first)
    : settings_(settings) {
  if (first != nullptr) {
    idle_.push_back(Idle{std::move(first), std::chrono::steady_clock::now()});
    open_ = 1;
  }
}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease& ConnectionPool::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    // Whatever this lease still holds must return to its own pool before pool_ is overwritten.
    giveBack();
    pool_ = other.pool_;
    db_ = std::move(other.db_);
  }
  return *this;
}

ConnectionPool::Lease::~Lease() { giveBack(); }

void ConnectionPool::Lease::giveBack() {
  if (pool_ != nullptr && db_ != nullptr) pool_->giveBack(std::move(db_));
  db_.reset();
}

int ConnectionPool::open() {
  std::lock_guard<std::mutex> hold(mutex_);
  return open_;
}

uint64_t ConnectionPool::reconnects() {
  std::lock_guard<std::mutex> hold(mutex_);
  return reconnects_;
}

// Closed outside the lock: saying goodbye to a server may take a moment.
void ConnectionPool::closeStale(std::chrono::steady_clock::time_point now,
                                std::vector<Idle>* closing) {
  // The least recently used are first; keep one, so a quiet board answers at once.
  while (idle_.size() > 1 && now - idle_.front().since >= settings_.idleLife) {
    closing->push_back(std::move(idle_.front()));
    idle_.erase(idle_.begin());
    --open_;
  }
}

ConnectionPool::Lease ConnectionPool::take(std::string* error) {
  // Declared before the lock and so destroyed after it, which closes the stale connections once
  // the mutex is free.
  std::vector<Idle> closing;
  std::unique_lock<std::mutex> hold(mutex_);
  const auto deadline = std::chrono::steady_clock::now() + settings_.patience;
  for (;;) {
    closeStale(std::chrono::steady_clock::now(), &closing);
    if (!idle_.empty()) {
      // Taking the most recently used lets the others age at the front until closeStale() drops
      // them.
      std::unique_ptr<Database> db = std::move(idle_.back().db);
      idle_.pop_back();
      return Lease(this, std::move(db));
    }
    if (open_ < settings_.most) break;
    if (returned_.wait_until(hold, deadline) == std::cv_status::timeout && idle_.empty() &&
        open_ >= settings_.most) {
      *error = "all " + std::to_string(settings_.most) + " database connections stayed busy";
      return Lease();
    }
  }
  // The slot is claimed before unlocking, so callers opening at the same time cannot pass the
  // limit together.
  ++open_;
  hold.unlock();
  std::unique_ptr<Database> db = Database::open(settings_.where, error, settings_.options);
  if (db == nullptr) {
    std::lock_guard<std::mutex> again(mutex_);
    // The failed open frees its slot, and a waiter is woken to try it.
    --open_;
    returned_.notify_one();
    return Lease();
  }
  {
    std::lock_guard<std::mutex> again(mutex_);
    if (lost_ > 0) {
      --lost_;
      ++reconnects_;
    }
  }
  return Lease(this, std::move(db));
}

void ConnectionPool::giveBack(std::unique_ptr<Database> db) {
  std::vector<Idle> closing;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (db->usable()) {
      idle_.push_back(Idle{std::move(db), std::chrono::steady_clock::now()});
    } else {
      closing.push_back(Idle{std::move(db), {}});
      --open_;
      // Remembered so that a later successful open counts as a reconnect.
      lost_ = std::min(lost_ + 1, settings_.most);
    }
    closeStale(std::chrono::steady_clock::now(), &closing);
  }
  returned_.notify_one();
}
