#include "board/boardOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/common/wholeNumber.h"

const char* const kBoardUsage =
    "usage: zelbydog-board [--listen HOST:PORT[+]] [--database FILE|postgresql://...] [--web DIR]\n"
    "                      [--workers N] [--queue N] [--tickets-per-minute N] [--runs-per-minute "
    "N]\n"
    "                      [--headless FILE] [--game-data DIR] [--verify-seconds N]\n"
    "                      [--address-header NAME] [--http-threads N] [--body-budget-mib N]\n"
    "                      [--connections-per-address N] [--quiet] [--version] [--help]\n"
    "The world board of Zelby-Dog: serves the browser edition and the API under /api/v1/,\n"
    "and ranks each run sent to it by replaying it in zelbydog-headless.\n"
    "  --listen HOST:PORT     where to listen (default 127.0.0.1:8177; a trailing + takes\n"
    "                         the next free port when that one is taken; port 0: any)\n"
    "  --database WHERE       a SQLite file (default board.sqlite), or postgresql://... for\n"
    "                         PostgreSQL, where any number of boards may share the work\n"
    "  --web DIR              the browser edition's files (without it, the API alone)\n"
    "  --workers N            replays at once (default: one per core)\n"
    "  --queue N              runs waiting to be replayed before new ones get 503 (default 1000)\n"
    "  --tickets-per-minute N tickets per address per minute (default 30; 0: no limit)\n"
    "  --runs-per-minute N    runs per address per minute (default 10; 0: no limit)\n"
    "  --headless FILE        the zelbydog-headless that replays (default: beside this program)\n"
    "  --game-data DIR        the folder of Graph/ and Sound/ (default: beside that program)\n"
    "  --verify-seconds N     a replay's processor and wall-clock limit (default 60)\n"
    "  --lease-seconds N      how long a replay holds its run before another board may take\n"
    "                         it up (default: the replay limit + 30; at least the limit + 1)\n"
    "  --address-header NAME  take the client's address from this header (behind a proxy\n"
    "                         that sets it, e.g. X-Real-IP); otherwise the peer's\n"
    "  --http-threads N       threads answering requests (default: one per core, at most 16)\n"
    "  --body-budget-mib N    MiB of request bodies held at once, all clients together; past\n"
    "                         it requests get 503 (default 64, at least 16; one address may\n"
    "                         hold a quarter)\n"
    "  --connections-per-address N\n"
    "                         connections at once from one address (default 32; none behind\n"
    "                         --address-header, where the proxy limits them)\n"
    "  --quiet                no log line per request (verifications are still logged)\n"
    "  --real-time-scale X    for tests only: demand X times the real time a run takes\n"
    "  --ticket-seeds N,N,... for tests only: tickets deal these seeds in turn\n";

namespace {

bool parseListen(std::string text, BoardOptions* options) {
  options->nextFreePort = !text.empty() && text.back() == '+';
  if (options->nextFreePort) text.pop_back();
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int64_t port = 0;
  if (!parseWholeNumber(text.substr(colon + 1), 0, 65535, &port)) return false;
  options->host = text.substr(0, colon);
  options->port = static_cast<uint16_t>(port);
  return true;
}

bool applyValue(const std::string& name, const std::string& value, BoardOptions* o) {
  int64_t n = 0;
  if (name == "--listen") return parseListen(value, o);
  if (name == "--database" || name == "--web" || name == "--headless" || name == "--game-data" ||
      name == "--address-header") {
    std::string& target = name == "--database"    ? o->database
                          : name == "--web"       ? o->web
                          : name == "--headless"  ? o->headless
                          : name == "--game-data" ? o->gameData
                                                  : o->addressHeader;
    target = value;
    return !value.empty();
  }
  if (name == "--real-time-scale") {
    char* end = nullptr;
    const double scale = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(scale >= 0 && scale <= 1000)) return false;
    o->realTimeScale = scale;
    return true;
  }
  if (name == "--ticket-seeds") {
    size_t start = 0;
    while (start <= value.size()) {
      const size_t comma = std::min(value.find(',', start), value.size());
      if (!parseWholeNumber(value.substr(start, comma - start), 0, UINT32_MAX, &n)) return false;
      o->ticketSeeds.push_back(static_cast<uint32_t>(n));
      start = comma + 1;
    }
    return o->ticketSeeds.size() <= 1000;
  }
  if (name == "--workers" || name == "--http-threads") {
    if (!parseWholeNumber(value, 1, 256, &n)) return false;
    (name == "--workers" ? o->workers : o->httpThreads) = static_cast<int>(n);
    return true;
  }
  if (name == "--tickets-per-minute" || name == "--runs-per-minute") {
    if (!parseWholeNumber(value, 0, 1000000, &n)) return false;
    (name == "--runs-per-minute" ? o->runsPerMinute : o->ticketsPerMinute) = static_cast<int>(n);
    return true;
  }
  if (name == "--queue") return parseWholeNumber(value, 1, 10000000, &o->queue);
  if (name == "--body-budget-mib") return parseWholeNumber(value, 16, 65536, &o->bodyBudgetMiB);
  if (name == "--connections-per-address")
    return parseWholeNumber(value, 1, 4096, &o->connectionsPerAddress);
  if (name == "--verify-seconds" || name == "--lease-seconds") {
    if (!parseWholeNumber(value, 1, 3600, &n)) return false;
    (name == "--verify-seconds" ? o->verifySeconds : o->leaseSeconds) = static_cast<int>(n);
    return true;
  }
  return false;
}

bool takesValue(const std::string& name) {
  for (const char* known :
       {"--listen", "--database", "--web", "--headless", "--game-data", "--address-header",
        "--real-time-scale", "--ticket-seeds", "--workers", "--http-threads",
        "--tickets-per-minute", "--runs-per-minute", "--queue", "--verify-seconds",
        "--lease-seconds", "--body-budget-mib", "--connections-per-address"}) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

bool parseBoardOptions(int argc, char** argv, BoardOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      options->help = true;
    } else if (name == "--version") {
      options->version = true;
    } else if (name == "--quiet") {
      options->quiet = true;
    } else if (!takesValue(name)) {
      *error = "unknown option " + name;
      return false;
    } else if (i + 1 >= argc) {
      *error = "option " + name + " needs a value";
      return false;
    } else if (!applyValue(name, argv[++i], options)) {
      *error = "bad value for " + name + ": " + argv[i];
      return false;
    }
  }
  // A lease that ran out while its replay still ran would let a second board
  // replay the same run.
  if (options->leaseSeconds != 0 && options->leaseSeconds <= options->verifySeconds) {
    *error = "--lease-seconds must be longer than --verify-seconds";
    return false;
  }
  return true;
}
