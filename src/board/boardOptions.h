// The command line of zelbydog-board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BoardOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 8177;
  bool nextFreePort = false;  // "--listen HOST:PORT+": that port or the next free one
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
  std::string addressHeader;
  int64_t bodyBudgetMiB = 64;
  int64_t connectionsPerAddress = 32;
  double realTimeScale = 1;
  std::vector<uint32_t> ticketSeeds;  // tests only: tickets deal these in turn
  bool quiet = false;
  bool help = false;
  bool version = false;
};

extern const char* const kBoardUsage;

// False with a message naming the bad option.
bool parseBoardOptions(int argc, char** argv, BoardOptions* options, std::string* error);
