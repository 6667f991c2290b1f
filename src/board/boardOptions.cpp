/*
 * Turns the command line into a BoardOptions. One table, kOptions, drives parsing, the usage line
 * and the help text: each row pairs an option's name and help with a function that checks the
 * value and stores it, returning false to refuse it. Options not given keep the defaults set in
 * BoardOptions, which the help texts repeat by hand, so the two have to be changed together.
 * parseBoardOptions() runs the table first and then checks the one rule that spans two options,
 * since they may come in either order.
 */
#include "board/boardOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "options/commandLine.h"

namespace {

bool parseHostPort(const std::string& text, std::string* host, uint16_t* port) {
  // The last colon is the separator, so an IPv6 address in brackets keeps its own: "[::1]:8177"
  // gives host "[::1]" and port 8177. An empty host, as in ":8177", is refused.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  // The port is checked before the host is stored, so a bad port leaves *host as it was.
  if (!takeWholeNumber(text.substr(colon + 1), 0, 65535, port)) return false;
  *host = text.substr(0, colon);
  return true;
}

bool parseListen(std::string text, BoardOptions* options) {
  options->nextFreePort = !text.empty() && text.back() == '+';
  if (options->nextFreePort) text.pop_back();
  return parseHostPort(text, &options->host, &options->port);
}

bool takeText(const std::string& value, std::string* out) {
  *out = value;
  // Refusing an empty value keeps "" free to mean "not given", which is how BoardOptions marks an
  // absent web folder, headless program, game data folder or address header.
  return !value.empty();
}

bool parseTicketSeeds(const std::string& value, BoardOptions* o) {
  size_t start = 0;
  // The <= lets the loop see the piece after a trailing comma, and the single empty piece of an
  // empty value, so that takeWholeNumber judges these too instead of their being skipped.
  while (start <= value.size()) {
    // With no comma left, find gives npos and the minimum makes it the text's end. Without that,
    // comma + 1 would wrap to 0 and the loop would start over. For "7,42" the commas are 1 and
    // then 4, the starts 0, 2 and 5, and 5 is past the size of 4, which ends the loop.
    const size_t comma = std::min(value.find(',', start), value.size());
    uint32_t seed = 0;
    if (!takeWholeNumber(value.substr(start, comma - start), 0, UINT32_MAX, &seed)) return false;
    o->ticketSeeds.push_back(seed);
    start = comma + 1;
  }
  // Seeds are appended, so the limit covers what the vector already held as well. It is checked
  // after the loop, and a refused list leaves its seeds in the options.
  return o->ticketSeeds.size() <= 1000;
}

bool parseRealTimeScale(const std::string& value, BoardOptions* o) {
  char* end = nullptr;
  const double scale = std::strtod(value.c_str(), &end);
  // strtod reads nothing from an empty text and returns 0, hence the separate test; *end catches
  // leftovers such as the x in "2x". The range is written as a negated "inside" test because
  // strtod also accepts "nan", for which every comparison is false.
  if (value.empty() || *end != '\0' || !(scale >= 0 && scale <= 1000)) return false;
  o->realTimeScale = scale;
  return true;
}

using BoardOption = CommandOption<BoardOptions>;
using Problem = std::string*;

// A null placeholder marks an option without a value, and -h has no help text either. Functions of
// such options return the assignment itself, which is true. The last parameter, for a message, is
// left unused by every row.
const BoardOption kOptions[] = {
    {"--listen", "HOST:PORT[+]",
     "where to listen (default 127.0.0.1:8177; a trailing + takes\n"
     "the next free port when that one is taken; port 0: any)",
     [](const std::string& v, BoardOptions* o, Problem) { return parseListen(v, o); }},
    {"--database", "WHERE",
     "a SQLite file (default board.sqlite), or postgresql://... for\n"
     "PostgreSQL, where any number of boards may share the work",
     [](const std::string& v, BoardOptions* o, Problem) { return takeText(v, &o->database); }},
    {"--web", "DIR", "the browser edition's files (without it, the API alone)",
     [](const std::string& v, BoardOptions* o, Problem) { return takeText(v, &o->web); }},
    {"--workers", "N", "replays at once (default: one per core)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // Starts at 1 because 0 is the default that boardMain turns into one worker per core;
       // --http-threads and --lease-seconds keep 0 for "not given" in the same way.
       return takeWholeNumber(v, 1, 256, &o->workers);
     }},
    {"--queue", "N", "runs waiting to be replayed before new ones get 503 (default 1000)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 10000000, &o->queue);
     }},
    {"--tickets-per-minute", "N", "tickets per address per minute (default 30; 0: no limit)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 0, 1000000, &o->ticketsPerMinute);
     }},
    {"--runs-per-minute", "N", "runs per address per minute (default 10; 0: no limit)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 0, 1000000, &o->runsPerMinute);
     }},
    {"--rate-limit-addresses", "N",
     "addresses each rate limit holds in memory at most (default\n"
     "100000); past it those that have not used their minute go first",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 10, 100000000, &o->rateLimitAddresses);
     }},
    {"--headless", "FILE", "the zelbydog-headless that replays (default: beside this program)",
     [](const std::string& v, BoardOptions* o, Problem) { return takeText(v, &o->headless); }},
    {"--game-data", "DIR", "the folder of Graph/ and Sound/ (default: beside that program)",
     [](const std::string& v, BoardOptions* o, Problem) { return takeText(v, &o->gameData); }},
    {"--verify-seconds", "N",
     "a replay's processor time limit (default 60); its wall clock\n"
     "may run up to twice that (10 s more at least), within the lease",
     [](const std::string& v, BoardOptions* o, Problem) {
       // The upper bound equals that of --lease-seconds, so a limit of 3600 can go only with the
       // default lease, which boardMain works out as 3600 + 30.
       return takeWholeNumber(v, 1, 3600, &o->verifySeconds);
     }},
    {"--retry-seconds", "N",
     "a run the board failed to replay (a fault of its own, never\n"
     "the game's) waits N seconds, twice that after each further\n"
     "failure (default 30)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // Stored as int64_t but narrowed to int by boardMain, as are the replay attempts and the
       // head and body seconds; their ranges keep that cast lossless.
       return takeWholeNumber(v, 0, 3600, &o->retrySeconds);
     }},
    {"--replay-attempts", "N",
     "after N such failures the run is set aside as board-error\n"
     "for the board's keeper (default 5)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 100, &o->replayAttempts);
     }},
    {"--keep-recordings-days", "N",
     "drop, hourly, the recordings of decided runs sent more than N\n"
     "days ago, but those of each board's 100 best and of hidden runs\n"
     "(default 0: keep every recording)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 0, 100000, &o->keepRecordingsDays);
     }},
    {"--lease-seconds", "N",
     "how long a replay holds its run before another board may take\n"
     "it up (default: the replay limit + 30; at least the limit + 1)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 3600, &o->leaseSeconds);
     }},
    {"--address-header", "NAME",
     "take the client's address from this header (behind a proxy\n"
     "that sets it, e.g. X-Real-IP); otherwise the peer's",
     [](const std::string& v, BoardOptions* o, Problem) { return takeText(v, &o->addressHeader); }},
    {"--http-threads", "N", "threads answering requests (default: one per core, at most 16)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 256, &o->httpThreads);
     }},
    {"--metrics", "HOST:PORT",
     "serve GET /metrics (Prometheus text) there, apart from the\n"
     "site and the API (port 0: any; the log says which)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // A stored metrics host is what makes boardMain start the second listener, and
       // parseHostPort refuses an empty one, so an accepted value does turn metrics on.
       return parseHostPort(v, &o->metricsHost, &o->metricsPort);
     }},
    {"--database-connections", "N",
     "connections to the database at most (default 16); idle\n"
     "ones are closed after a minute",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 1000, &o->databaseConnections);
     }},
    {"--database-timeout", "SECONDS",
     "PostgreSQL: how long connecting or a statement may take,\n"
     "and how long a silent network is waited for (default 10)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 2, 1000, &o->databaseTimeout);
     }},
    {"--body-budget-mib", "N",
     "MiB of request bodies held at once, all clients together; past\n"
     "it requests get 503 (default 64, at least 16; one address may\n"
     "hold a quarter)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // boardMain shifts this left by 20 to get bytes: 64 becomes 67108864, and the largest
       // value, 65536, becomes 2^36, which needs a 64-bit size_t.
       return takeWholeNumber(v, 16, 65536, &o->bodyBudgetMiB);
     }},
    {"--connections-per-address", "N",
     "connections at once from one address (default 32; none behind\n"
     "--address-header, where the proxy limits them)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 4096, &o->connectionsPerAddress);
     }},
    {"--head-seconds", "N",
     "a request's head is due within N seconds of the connection\n"
     "opening or of its last answer, however it trickles (default 10)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // boardMain also derives the server's timeoutSeconds from this, capped at 10: 5 gives 5,
       // while 60 gives 10.
       return takeWholeNumber(v, 1, 600, &o->headSeconds);
     }},
    {"--body-seconds", "N", "its body within N seconds of its head (default 30)",
     [](const std::string& v, BoardOptions* o, Problem) {
       return takeWholeNumber(v, 1, 600, &o->bodySeconds);
     }},
    {"--quiet", nullptr, "no log line per request (verifications are still logged)",
     [](const std::string&, BoardOptions* o, Problem) { return o->quiet = true; }},
    {"--real-time-scale", "X", "for tests only: demand X times the real time a run takes",
     [](const std::string& v, BoardOptions* o, Problem) { return parseRealTimeScale(v, o); }},
    {"--ticket-seeds", "N,N,...", "for tests only: tickets deal these seeds in turn",
     [](const std::string& v, BoardOptions* o, Problem) { return parseTicketSeeds(v, o); }},
    {"--ticket-seconds", "N", "for tests only: tickets last N seconds (default a day)",
     [](const std::string& v, BoardOptions* o, Problem) {
       // The upper bound is also the default, so this can shorten a ticket's life but not lengthen
       // it.
       return takeWholeNumber(v, 1, 86400, &o->ticketSeconds);
     }},
    {"--clock-offset", "SECONDS",
     "for tests only: this machine's clock runs this far ahead\n"
     "(negative: behind); the board goes by its database's clock",
     [](const std::string& v, BoardOptions* o, Problem) {
       // About ten years either way, 316224000 seconds. boardMain multiplies the offset by
       // 1000000, and the product, about 3.2e14, still fits an int64_t with ample room.
       return takeWholeNumber(v, -10LL * 366 * 86400, 10LL * 366 * 86400, &o->clockOffsetSeconds);
     }},
    {"--version", nullptr, "print the version and the rules version, then exit",
     [](const std::string&, BoardOptions* o, Problem) { return o->version = true; }},
    {"--help", nullptr, "this text",
     [](const std::string&, BoardOptions* o, Problem) { return o->help = true; }},
    {"-h", nullptr, nullptr,
     [](const std::string&, BoardOptions* o, Problem) { return o->help = true; }},
};

}  // namespace

std::string boardUsage() { return commandLine(kOptions).usage("zelbydog-board"); }

std::string boardHelp() {
  return boardUsage() +
         "The world board of Zelby-Dog: serves the browser edition and the API under /api/v1/,\n"
         "and ranks each run sent to it by replaying it in zelbydog-headless.\n" +
         commandLine(kOptions).help() +
         "zelbydog-board admin ... : the board's keeper's commands (zelbydog-board admin --help)\n";
}

bool parseBoardOptions(int argc, char** argv, BoardOptions* options, std::string* error) {
  CommandLineError wrong;
  if (!commandLine(kOptions).parse(argc, argv, options, &wrong)) {
    *error = plainCommandLineError(wrong);
    // The options may be partly filled by now, since values are stored as they are read; a caller
    // should not go on with them after false.
    return false;
  }
  // A lease that ran out while its replay still ran would let a second board
  // replay the same run.
  if (options->leaseSeconds != 0 && options->leaseSeconds <= options->verifySeconds) {
    *error = "--lease-seconds must be longer than --verify-seconds";
    // Equal values are refused too: limitsFor() in boardMain computes the wall-clock headroom from
    // lease - limit - 1, which would be -1. A limit of 60 with a lease of 61 passes and leaves a
    // headroom of 0. A lease of 0 skips the check, as the default of limit + 30 meets the rule.
    return false;
  }
  return true;
}
