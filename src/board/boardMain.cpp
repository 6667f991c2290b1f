// zelbydog-board: the world board. Serves the browser edition and the API,
// keeps tickets and runs in SQLite or PostgreSQL, and replays every run it
// ranks in a child zelbydog-headless.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "board/boardAdmin.h"
#include "board/boardApi.h"
#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/boardMetrics.h"
#include "board/boardOptions.h"
#include "board/boardStore.h"
#include "board/httpServer.h"
#include "board/recordingKeeper.h"
#include "board/routeTable.h"
#include "board/runNotices.h"
#include "board/scratchRoot.h"
#include "board/staticFiles.h"
#include "board/storeSweep.h"
#include "board/submission.h"
#include "board/verificationWorkers.h"
#include "state/rulesVersion.h"

#ifndef ZD_VERSION
#define ZD_VERSION "0"
#endif

namespace fs = std::filesystem;

namespace {

std::string ownFolder() {
  char path[PATH_MAX];
  // readlink adds no terminator, so one byte is held back for the one written below.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  return fs::path(path).parent_path().string();
}

unsigned cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

// Under the sanitizers a child reserves far more address space than it uses.
int64_t replayMemoryLimit() {
#if defined(ZD_SANITIZED_BUILD)
  return 0;
#else
  return 1024LL * 1024 * 1024;
#endif
}

VerifierLimits limitsFor(const BoardOptions& options, const std::string& scratch,
                         int leaseSeconds) {
  VerifierLimits limits;
  limits.headless =
      options.headless.empty() ? ownFolder() + "/zelbydog-headless" : options.headless;
  limits.gameData = options.gameData.empty() ? fs::path(limits.headless).parent_path().string()
                                             : options.gameData;
  // The replay runs in its scratch folder.
  std::error_code ignored;
  limits.headless = fs::absolute(limits.headless, ignored).string();
  limits.gameData = fs::absolute(limits.gameData, ignored).string();
  limits.scratchRoot = scratch;
  limits.child.cpuSeconds = options.verifySeconds;
  // Up to twice the processor time (ten seconds more at least), within the
  // lease: on a busy machine the processor limit, the game's own, comes first.
  const int headroom = std::max(options.verifySeconds, 10);
  limits.child.wallSeconds =
      options.verifySeconds + std::min(headroom, leaseSeconds - options.verifySeconds - 1);
  limits.child.memoryBytes = replayMemoryLimit();
  return limits;
}

// Before the board takes a run: its game data can be read and a replay runs
// in its scratch folder, so that no run is failed for a fault of the board's.
bool replaysWork(const VerifierLimits& limits, std::string* error) {
  for (const char* part : {"Graph", "Sound"}) {
    const fs::path folder = fs::path(limits.gameData) / part;
    if (access(folder.c_str(), R_OK | X_OK) != 0 || !fs::is_directory(folder)) {
      *error = "the game data " + folder.string() + " cannot be read (give --game-data)";
      return false;
    }
  }
  const std::string trial =
      "version 2\nrules " + std::to_string(kRulesVersion) + "\nseed 1\nframes 2\n";
  ReplayFolder folder(limits.scratchRoot);
  const ReplayOutcome outcome = replayRun(trial, std::nullopt, limits, folder);
  if (!outcome.boardFault) return true;
  *error = "a trial replay failed: " + outcome.log;
  return false;
}

// Why replays cannot run now, for the health check ("" when they can). The
// path stays in the log, out of the answer.
std::string gameDataProblem(const VerifierLimits& limits) {
  const std::string graph = limits.gameData + "/Graph";
  std::string problem;
  if (access(limits.headless.c_str(), X_OK) != 0) {
    problem = "cannot run " + limits.headless;
  } else if (access(graph.c_str(), R_OK | X_OK) != 0) {
    problem = "cannot read " + graph;
  }
  if (!problem.empty()) logError("health: " + problem);
  return problem;
}

LiveFigures liveFigures(BoardStore& store, const HttpServer& server) {
  LiveFigures live;
  const StoreResult<QueueFigures> queue = store.queueFigures();
  live.databaseUp = queue.done();
  live.runsByState = queue.value.runsByState;
  live.queueDepth = queue.value.waiting;
  live.oldestWaitingSeconds = queue.value.oldestWaitingSeconds;
  live.bodyBytesHeld = server.bodyBytesHeld();
  live.connectionsCut = server.connectionsCut();
  live.databaseErrors = store.errors();
  live.databaseReconnects = store.reconnects();
  return live;
}

// GET /metrics on a listener of its own, apart from what the public reaches.
bool startMetrics(const BoardOptions& options, BoardStore& store, const HttpServer& board,
                  const BoardMetrics& metrics, HttpServer* server, std::string* error) {
  auto routes = std::make_shared<RouteTable>();
  routes->add("GET", "/metrics", [&](const HttpRequest&, const std::string&) {
    HttpResponse reply;
    reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
    reply.body = metrics.exposition(liveFigures(store, board));
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
  });
  HttpSettings settings;
  settings.host = options.metricsHost;
  settings.port = options.metricsPort;
  settings.threads = 2;
  settings.logRequests = false;
  if (!server->start(
          settings, [routes](const HttpRequest& r) { return routes->dispatch(r); }, error))
    return false;
  logInfo("metrics on http://" + options.metricsHost + ":" + std::to_string(server->port()) +
          "/metrics");
  return true;
}

// Each connection is a descriptor, and services start with 1024 of them: take
// what the system allows, and keep the connection limit within it, so that
// a crowd is refused by the limit rather than by a failing accept.
unsigned connectionsAllowed() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
  if (files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
  }
  const rlim_t spare = 256;  // the database, the replays' pipes, the site's files
  const rlim_t most = files.rlim_cur > 2 * spare ? files.rlim_cur - spare : files.rlim_cur / 2;
  return static_cast<unsigned>(std::min<rlim_t>(most, 4096));
}

// Sleeps until SIGINT or SIGTERM and returns its number. Both must already be blocked in every
// thread, as main sees to before serve starts any; otherwise the signal could end the process at
// once and skip the cleanup in serve.
int waitForStop() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  return signal;
}

int serve(const BoardOptions& options) {
  std::string error;
  StaticFiles files;
  if (!options.web.empty() && !files.open(options.web, &error)) {
    logError(error);
    return 2;
  }
  StoreSettings storeSettings;
  storeSettings.where = options.database;
  storeSettings.rules = kRulesVersion;
  storeSettings.connections = options.databaseConnections;
  storeSettings.timeoutSeconds = options.databaseTimeout;
  std::unique_ptr<BoardStore> store = BoardStore::open(storeSettings, &error);
  if (store == nullptr) {
    logError(error);
    return 1;
  }
  if (!sweepStore(*store)) return 1;
  ScratchRoot scratch;
  if (!scratch.make(&error)) {
    logError(error);
    return 1;
  }
  if (scratch.leftoversRemoved() > 0) {
    logInfo("removed the scratch folders of " + std::to_string(scratch.leftoversRemoved()) +
            " boards that ended without removing them");
  }
  WorkerSettings work;
  work.store = store.get();
  // PostgreSQL announces every board's new runs; the look is then only for
  // leases of a board that died. Boards sharing a SQLite file hear nothing.
  work.lookAround = std::chrono::milliseconds(isPostgresAddress(options.database) ? 20000 : 5000);
  work.workers = options.workers > 0 ? options.workers : static_cast<int>(cores());
  work.leaseSeconds = options.leaseSeconds > 0 ? options.leaseSeconds : options.verifySeconds + 30;
  work.limits = limitsFor(options, scratch.path(), work.leaseSeconds);
  work.retrySeconds = static_cast<int>(options.retrySeconds);
  work.attempts = static_cast<int>(options.replayAttempts);
  if (access(work.limits.headless.c_str(), X_OK) != 0) {
    logError("cannot run " + work.limits.headless + " (give --headless)");
    return 2;
  }
  if (!replaysWork(work.limits, &error)) {
    logError("cannot replay runs: " + escapedForLog(error));
    return 2;
  }
  VerificationWorkers workers;
  BoardSettings board;
  board.rules = kRulesVersion;
  board.version = ZD_VERSION;
  board.queueCap = options.queue;
  board.ticketsPerMinute = options.ticketsPerMinute;
  board.runsPerMinute = options.runsPerMinute;
  board.rateLimitAddresses = static_cast<size_t>(options.rateLimitAddresses);
  board.realTimeScale = options.realTimeScale;
  board.ticketSeeds = options.ticketSeeds;
  board.ticketLife = options.ticketSeconds * 1000000;
  board.gameDataProblem = [&work] { return gameDataProblem(work.limits); };
  BoardMetrics metrics;
  BoardApi api(board, *store, files, [&workers] { workers.wake(); });
  HttpSettings http;
  http.host = options.host;
  http.port = options.port;
  http.tryPorts = options.nextFreePort ? 50 : 1;
  http.threads =
      options.httpThreads > 0 ? static_cast<unsigned>(options.httpThreads) : std::min(cores(), 16u);
  http.connections = connectionsAllowed();
  http.bodyCap = kBodyCap;
  http.bodyBudget = static_cast<size_t>(options.bodyBudgetMiB) << 20;
  http.perAddress = static_cast<unsigned>(options.connectionsPerAddress);
  http.headSeconds = static_cast<int>(options.headSeconds);
  http.bodySeconds = static_cast<int>(options.bodySeconds);
  http.timeoutSeconds = static_cast<unsigned>(std::min(options.headSeconds, int64_t{10}));
  http.addressHeader = options.addressHeader;
  http.logRequests = !options.quiet;
  http.answered = [&metrics](const HttpResponse& reply) { metrics.answered(reply); };
  // As tools/webServer/server.mjs sends them: the page needs cross-origin isolation.
  http.headers = {{"Cross-Origin-Opener-Policy", "same-origin"},
                  {"Cross-Origin-Embedder-Policy", "require-corp"},
                  {"Cross-Origin-Resource-Policy", "same-origin"},
                  {"X-Content-Type-Options", "nosniff"}};
  HttpServer server;
  if (!server.start(
          http, [&api](const HttpRequest& r) { return api.answer(r); }, &error)) {
    logError(error);
    return 1;
  }
  HttpServer metricsServer;
  if (!options.metricsHost.empty() &&
      !startMetrics(options, *store, server, metrics, &metricsServer, &error)) {
    logError(error);
    server.stop();
    return 1;
  }
  work.verdictRecorded = [&api, &metrics](const Verdict& verdict, double seconds) {
    api.rankingsChanged();
    metrics.verdict(verdict.accepted ? "accepted" : verdict.code, seconds);
  };
  workers.start(work);
  // Other boards' runs on the same PostgreSQL wake this board's workers too.
  const std::unique_ptr<RunNotices> notices = store->listenForRuns([&workers] { workers.wake(); });
  RecordingKeeper keeper;
  if (options.keepRecordingsDays > 0) keeper.start(store.get(), options.keepRecordingsDays);
  const std::string host = options.host.find(':') != std::string::npos && options.host[0] != '['
                               ? "[" + options.host + "]"
                               : options.host;
  std::printf("zelbydog-board: serving http://%s:%u/ with %d replay workers, database %s\n",
              host.c_str(), static_cast<unsigned>(server.port()), work.workers,
              options.database.c_str());
  std::fflush(stdout);
  const int signal = waitForStop();
  logInfo("stopping (signal " + std::to_string(signal) + ")");
  metricsServer.stop();
  server.stop();
  keeper.stop();
  workers.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "admin") {
    signal(SIGPIPE, SIG_IGN);
    return runAdmin(argc - 1, argv + 1);
  }
  BoardOptions options;
  std::string error;
  if (!parseBoardOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zelbydog-board: %s\n%s", error.c_str(), boardUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(boardHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zelbydog-board %s (rules %d)\n", ZD_VERSION, kRulesVersion);
    return 0;
  }
  // Every thread inherits these blocked; the main thread takes them with sigwait.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails (a database error the board reports)
  // rather than killing the board.
  signal(SIGXFSZ, SIG_IGN);
  setClockOffsetForTests(options.clockOffsetSeconds * 1000000);
  return serve(options);
}
