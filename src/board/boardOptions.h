// The command line of zelbydog-board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BoardOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 8177;
  bool nextFreePort = false;  // "--listen HOST:PORT+": that port or the next free one
  std::string metricsHost;    // empty: no metrics
  uint16_t metricsPort = 0;
  std::string database = "board.sqlite";
  std::string web;       // empty: the API alone
  std::string headless;  // empty: beside this executable
  std::string gameData;  // empty: beside that zelbydog-headless
  int workers = 0;       // 0: one per core
  int httpThreads = 0;   // 0: one per core, at most 16
  int64_t queue = 1000;
  int ticketsPerMinute = 30;
  int runsPerMinute = 10;
  int verifySeconds = 60;
  int leaseSeconds = 0;  // 0: verifySeconds + 30
  int64_t retrySeconds = 30;
  int64_t replayAttempts = 5;
  int keepRecordingsDays = 0;  // 0: keep every recording
  std::string addressHeader;
  int databaseConnections = 16;
  int databaseTimeout = 10;
  int64_t clockOffsetSeconds = 0;  // tests only: this machine's clock set off by this
  int64_t bodyBudgetMiB = 64;
  int64_t connectionsPerAddress = 32;
  int64_t rateLimitAddresses = 100000;
  int64_t headSeconds = 10;
  int64_t bodySeconds = 30;
  double realTimeScale = 1;
  std::vector<uint32_t> ticketSeeds;  // tests only: tickets deal these in turn
  int64_t ticketSeconds = 86400;      // tests only: how long a ticket lasts
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The usage line, and the whole --help text.
std::string boardUsage();
std::string boardHelp();

// False with a message naming the bad option.
bool parseBoardOptions(int argc, char** argv, BoardOptions* options, std::string* error);
