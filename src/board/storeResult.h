// What a call to the board's store came to: a value, or why there is none.
// The API and the workers decide from the outcome alone; `error` is for the
// log, never for a client.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

enum class StoreOutcome : uint8_t {
  Done,
  NotFound,  // no such row (or a lease that is no longer this board's)
  Retry,     // the database did not answer, or was busy: the same call may work soon
  Failed,    // the database refused it: the same call will fail again
};

template <typename T>
struct StoreResult {
  StoreOutcome outcome = StoreOutcome::Done;
  T value{};
  std::string error;

  bool done() const { return outcome == StoreOutcome::Done; }
  bool notFound() const { return outcome == StoreOutcome::NotFound; }
  // The database failed (rather than answering "no such row").
  bool fault() const { return outcome == StoreOutcome::Retry || outcome == StoreOutcome::Failed; }

  static StoreResult of(T value) { return StoreResult{StoreOutcome::Done, std::move(value), {}}; }
  static StoreResult missing() { return StoreResult{StoreOutcome::NotFound, T{}, {}}; }
  // The same fault as another call's, for a call built on it.
  template <typename U>
  static StoreResult faultOf(const StoreResult<U>& other) {
    return StoreResult{other.outcome, T{}, other.error};
  }
};

struct Nothing {};
using StoreStatus = StoreResult<Nothing>;
