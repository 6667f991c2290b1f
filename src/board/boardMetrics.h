// The board's figures for an operator, in the Prometheus text format: what
// the board counts as it goes (requests by route and status, rate-limited
// answers, verdicts by outcome, replay times) and what is read at each scrape
// (runs by state, the queue, bytes of bodies held, the database's health).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "board/httpMessage.h"

struct Verdict;

// What a scrape reads from the rest of the board.
struct LiveFigures {
  bool databaseUp = false;
  std::map<std::string, int64_t> runsByState;  // empty when the database did not answer
  int64_t queueDepth = 0;
  double oldestWaitingSeconds = 0;
  uint64_t bodyBytesHeld = 0;
  uint64_t connectionsCut = 0;
  uint64_t databaseErrors = 0;
  uint64_t databaseReconnects = 0;
};

class BoardMetrics {
 public:
  // Upper bounds of the replay-time histogram's buckets, in seconds.
  static constexpr std::array<double, 10> kReplayBuckets{0.05, 0.1, 0.25, 0.5, 1,
                                                         2.5,  5,   10,   30,  60};

  void answered(const HttpResponse& reply);
  // `outcome`: "accepted", or the rejection's code.
  void verdict(const std::string& outcome, double replaySeconds);
  std::string exposition(const LiveFigures& live) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, uint64_t> requests_;
  uint64_t rateLimited_ = 0;
  std::map<std::string, uint64_t> verdicts_;
  std::array<uint64_t, kReplayBuckets.size()> replayBuckets_{};
  uint64_t replayCount_ = 0;
  double replaySum_ = 0;
};
