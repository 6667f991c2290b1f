// The board's answers: the API under /api/v1/ and, for every other path, the
// browser edition's files, found through one route table.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/boardStore.h"
#include "board/httpServer.h"
#include "board/queueShares.h"
#include "board/rateLimiter.h"
#include "board/routeTable.h"
#include "board/staticFiles.h"

struct BoardSettings {
  int32_t rules = 0;
  std::string version;
  int64_t queueCap = 1000;
  int ticketsPerMinute = 30;
  int runsPerMinute = 10;
  size_t rateLimitAddresses = 100000;  // addresses each rate limit holds at most
  double realTimeScale = 1;            // tests only
  int retryAfterSeconds = 10;
  std::vector<uint32_t> ticketSeeds;       // tests only: dealt in turn instead of random ones
  int64_t ticketLife = 86400LL * 1000000;  // microseconds; shorter in tests only
  // Why the game data cannot be replayed with now ("" when it can), for the health check.
  std::function<std::string()> gameDataProblem;
};

class BoardApi {
 public:
  BoardApi(const BoardSettings& settings, BoardStore& store, const StaticFiles& files,
           std::function<void()> runStored);

  HttpResponse answer(const HttpRequest& request) const { return routes_.dispatch(request); }

  // A verdict was recorded here: rankings read from now on see it.
  void rankingsChanged() { generation_++; }

 private:
  HttpResponse service(const HttpRequest& request);
  HttpResponse health(const HttpRequest& request);
  HttpResponse newTicket(const HttpRequest& request);
  HttpResponse newRun(const HttpRequest& request);
  HttpResponse runAnswer(int64_t id);
  HttpResponse runStatus(int64_t id, const HttpRequest& request);
  HttpResponse runRecording(int64_t id, const HttpRequest& request);
  HttpResponse board(const HttpRequest& request);
  HttpResponse around(int64_t id, const HttpRequest& request);
  bool periodStart(const HttpRequest& request, std::string* period, int64_t* since);

  BoardSettings settings_;
  BoardStore& store_;
  RouteTable routes_;
  const StaticFiles& files_;
  std::function<void()> runStored_;
  RateLimiter tickets_;
  RateLimiter runs_;
  QueueShares shares_;
  std::atomic<size_t> seedsDealt_{0};

  // Ranking pages as last read, for a second at most (or until this process
  // records a verdict): reads far outnumber verdicts. Other processes'
  // verdicts show within that second.
  struct CachedRanking {
    int64_t until;
    uint64_t generation;
    std::string body;
  };
  bool cachedRanking(const std::string& key, int64_t now, std::string* body);
  void keepRanking(const std::string& key, int64_t now, uint64_t generation,
                   const std::string& body);
  std::atomic<uint64_t> generation_{0};
  std::mutex cacheMutex_;
  std::unordered_map<std::string, CachedRanking> rankingCache_;
};
