/*
 * Turns HTTP requests into the board's JSON answers. The constructor fills one route table, whose
 * handlers check the request, ask the store and map the outcome to a status and body. A run takes
 * the longest path: a ticket is dealt first, then the recording sent with it is checked, either
 * rejected at once or given a place in the queue, stored, and signalled through runStored_.
 * Ranking pages pass through a small cache that a generation counter and a short life keep fresh.
 * Ticket and week times come from the database's clock, while rate limits and the cache use the
 * monotonic one.
 */
#include "board/boardApi.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/boardStore.h"
#include "board/errorResponse.h"
#include "board/headerValues.h"
#include "board/randomSource.h"
#include "board/submission.h"

namespace {

using Json = nlohmann::ordered_json;

// 2^53 - 1 is 9007199254740991, the largest whole number up to which JavaScript keeps them all
// exact, so a larger id could change on its way through a browser.
constexpr int64_t kLargestId = (int64_t{1} << 53) - 1;
constexpr int kAround = 5;
constexpr int64_t kRankingCacheLife = 1000000;
constexpr size_t kRankingCacheEntries = 1024;

// These answers can differ from one request to the next, hence no-store; a handler that wants its
// reply cached, as runRecording does, builds its own.
HttpResponse json(int status, const Json& body) {
  HttpResponse reply;
  reply.status = status;
  reply.body = body.dump();
  reply.headers.emplace_back("Cache-Control", "no-store");
  return reply;
}

// Every failure of the database is the board's, and passes: the client is
// told when to come back.
constexpr int kDatabaseRetrySeconds = 5;

// Takes a failed result of whatever value type. The store's own error text goes to the log alone,
// and the client reads the table's general reason.
template <typename T>
HttpResponse unavailable(const StoreResult<T>& failed) {
  logError("database: " + failed.error);
  return errorResponse(problemOf(BoardError::Database, "", kDatabaseRetrySeconds));
}

// Reads 1 to 16 digits and leaves *id alone on failure. Sixteen digits, as many as kLargestId has,
// make at most 9999999999999999, so the sum cannot overflow before the range check. Signs, spaces
// and 0 are refused.
bool parseId(const std::string& text, int64_t* id) {
  if (text.empty() || text.size() > 16) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargestId) return false;
  *id = value;
  return true;
}

// A whole number from low to high, or the fallback when absent.
bool queryNumber(const HttpRequest& request, const char* name, int64_t fallback, int64_t low,
                 int64_t high, int64_t* value) {
  const auto found = request.query.find(name);
  if (found == request.query.end()) {
    *value = fallback;
    return true;
  }
  // Seven digits hold the largest bound the callers pass, 100000, and keep n far from overflow. An
  // empty value, as in limit=, is refused rather than taken as absent; 0000020 reads as 20.
  if (found->second.empty() || found->second.size() > 7) return false;
  int64_t n = 0;
  for (char c : found->second) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < low || n > high) return false;
  *value = n;
  return true;
}

Json rankingJson(const std::string& period, int32_t rules, int64_t offset,
                 const std::vector<RankedRun>& entries) {
  // Started as an array so that a ranking without entries is sent as [] and not as null.
  Json runs = Json::array();
  for (const RankedRun& e : entries) {
    runs.push_back(Json{{"rank", e.rank},
                        {"name", e.name},
                        {"score", e.score},
                        {"level", e.level},
                        {"date", isoTime(e.verified)},
                        {"id", e.id}});
  }
  return Json{{"period", period}, {"rules", rules}, {"offset", offset}, {"runs", runs}};
}

}  // namespace

// settings is copied, but store and files are held by reference and must outlive this object. The
// route lambdas capture this, which stays valid because the atomic and mutex members keep a
// BoardApi from being copied or moved.
BoardApi::BoardApi(const BoardSettings& settings, BoardStore& store, const StaticFiles& files,
                   std::function<void()> runStored)
    : settings_(settings),
      store_(store),
      files_(files),
      runStored_(std::move(runStored)),
      tickets_(settings.ticketsPerMinute, settings.rateLimitAddresses),
      runs_(settings.runsPerMinute, settings.rateLimitAddresses),
      shares_(settings.rateLimitAddresses) {
  const auto with = [this](HttpResponse (BoardApi::*handler)(const HttpRequest&)) {
    return
        [this, handler](const HttpRequest& r, const std::string&) { return (this->*handler)(r); };
  };
  // A run's id, or its 404.
  const auto withRun = [this](HttpResponse (BoardApi::*handler)(int64_t, const HttpRequest&)) {
    // A segment that does not parse gets the same 404 as an id without a row, so the handlers can
    // count on an id from 1 to kLargestId.
    return [this, handler](const HttpRequest& r, const std::string& segment) {
      int64_t id = 0;
      if (!parseId(segment, &id)) return errorResponse(BoardError::UnknownRun);
      return (this->*handler)(id, r);
    };
  };
  routes_.add("GET", "/api/v1", with(&BoardApi::service));
  routes_.add("GET", "/api/v1/", with(&BoardApi::service));
  routes_.add("GET", "/api/v1/health", with(&BoardApi::health));
  routes_.add("POST", "/api/v1/tickets", with(&BoardApi::newTicket));
  routes_.add("POST", "/api/v1/runs", with(&BoardApi::newRun));
  routes_.add("GET", "/api/v1/runs/{id}", withRun(&BoardApi::runStatus));
  routes_.add("GET", "/api/v1/runs/{id}/recording", withRun(&BoardApi::runRecording));
  routes_.add("GET", "/api/v1/board", with(&BoardApi::board));
  routes_.add("GET", "/api/v1/board/around/{id}", withRun(&BoardApi::around));
  // Leftover API paths, whatever the method, get an API error here instead of being looked up
  // among the static files.
  routes_.add("*", "/api/*", [](const HttpRequest&, const std::string&) {
    return errorResponse(problemOf(BoardError::NotFound, "the API has no such path"));
  });
  routes_.add("GET", "/*",
              [this](const HttpRequest& r, const std::string&) { return files_.serve(r); });
}

// "all" (from the beginning) or "week" (from this Monday by the database's
// clock); false for others.
bool BoardApi::periodStart(const HttpRequest& request, std::string* period, int64_t* since) {
  // An absent period means all, but an empty one, as in period=, matches neither word and is
  // refused. *period is written even then; *since is set only on success.
  const auto found = request.query.find("period");
  *period = found == request.query.end() ? "all" : found->second;
  if (*period == "all") {
    *since = 0;
    return true;
  }
  // Processes sharing the database should agree on when a week begins, so its start comes from the
  // store's clock and not from this machine's.
  if (*period == "week") {
    *since = weekStart(store_.now());
    return true;
  }
  return false;
}

HttpResponse BoardApi::service(const HttpRequest&) {
  return json(200, Json{{"service", "zelbydog-board"},
                        {"version", settings_.version},
                        {"rules", settings_.rules}});
}

// Alive whenever it answers; ready when its database answers and its game
// data can be replayed with.
HttpResponse BoardApi::health(const HttpRequest&) {
  const bool database = store_.ping().done();
  // Calling an empty std::function throws, so an unset callback is tested for first and counts as
  // no problem.
  const std::string gameData = settings_.gameDataProblem ? settings_.gameDataProblem() : "";
  const bool ready = database && gameData.empty();
  Json body{{"alive", true},
            {"ready", ready},
            {"database", database ? "ok" : "down"},
            {"gameData", gameData.empty() ? "ok" : "unusable"}};
  if (ready) return json(200, body);
  const BoardProblem problem = problemOf(
      BoardError::NotReady,
      !database ? "the board's database does not answer" : "the board cannot read its game data",
      settings_.retryAfterSeconds);
  // errorResponse supplies the status and headers; its body is then replaced by the health fields
  // with the code and reason added, so the caller still sees which part failed. When both have
  // failed, the reason names the database.
  HttpResponse reply = errorResponse(problem);
  body["error"] = problem.code();
  body["reason"] = problem.reason;
  reply.body = body.dump();
  return reply;
}

HttpResponse BoardApi::newTicket(const HttpRequest& request) {
  int retryAfter = 0;
  // The limit is asked before the insert, so a refused request adds no ticket to the database.
  if (!tickets_.take(request.address, monotonicMicroseconds(), &retryAfter))
    return errorResponse(problemOf(BoardError::TooManyTickets, "", retryAfter));
  Ticket ticket;
  ticket.ticket = randomHex(kTicketHexDigits / 2);
  // Seeds from the settings are dealt in a circle: with two of them, three tickets get the first,
  // the second and the first again. The atomic counter gives concurrent requests different turns.
  ticket.seed = settings_.ticketSeeds.empty()
                    ? static_cast<uint32_t>(randomWord())
                    : settings_.ticketSeeds[seedsDealt_++ % settings_.ticketSeeds.size()];
  ticket.rules = settings_.rules;
  const StoreResult<Ticket> stored = store_.addTicket(ticket, settings_.ticketLife);
  if (!stored.done()) return unavailable(stored);
  // expires and issued were not set above; they come back with the stored ticket, so the answer is
  // built from that copy.
  ticket = stored.value;
  return json(200, Json{{"ticket", ticket.ticket},
                        {"seed", ticket.seed},
                        {"rules", ticket.rules},
                        {"expires", isoTime(ticket.expires)},
                        {"issued", isoTime(ticket.issued)}});
}

HttpResponse BoardApi::newRun(const HttpRequest& request) {
  // A wrong media type is refused before the address's allowance is touched, while a malformed
  // body is found only after it.
  if (!isMediaType(request.contentType, "application/json"))
    return errorResponse(BoardError::NotJson);
  int retryAfter = 0;
  if (!runs_.take(request.address, monotonicMicroseconds(), &retryAfter))
    return errorResponse(problemOf(BoardError::TooManyRuns, "", retryAfter));
  Submission submission;
  BoardProblem bad;
  if (!parseSubmission(request.body, &submission, &bad)) return errorResponse(bad);
  const StoreResult<TicketCheck> check = store_.checkTicket(submission.ticket);
  if (!check.done()) return unavailable(check);
  const int64_t now = check.value.now;  // the database's
  // One game, one row: a later copy of the session offering the same game is the same run.
  if (submission.game) {
    // Of three outcomes, a fault ends in an error, a holder is answered with its own id and
    // nothing new is stored, and not found goes on to a new row.
    const StoreResult<int64_t> holder = store_.runOfGame(submission.ticket, *submission.game);
    if (holder.fault()) return unavailable(holder);
    if (holder.done()) return runAnswer(holder.value);
  }
  // A submission naming game 1200 gets its recording's digest with @1200 appended; one naming no
  // game gets the bare digest.
  NewRun run;
  // The same recording offering another game is another run.
  run.digest = recordingDigest(submission.recording) +
               (submission.game ? "@" + std::to_string(*submission.game) : "");
  run.game = submission.game;
  run.ticket = submission.ticket;
  run.name = submission.name;
  run.recording = submission.recording;
  run.rules = submission.rules.value_or(0);
  run.frames = submission.frames;
  run.sent = now;
  const UpFrontRules rules{settings_.rules, now, settings_.realTimeScale};
  const std::optional<BoardProblem> rejection =
      rejectUpFront(submission, check.value.ticket, rules);
  // A run rejected here is still stored, with its code and reason, so that its status can tell
  // why. It does not wait for a replay, so it skips the queue limits, the share and runStored_.
  const bool decided = rejection.has_value();
  if (rejection) {
    run.rejectCode = rejection->code();
    run.rejectReason = rejection->reason;
  } else {
    // The cap on the whole queue is tested before the share of one address or ticket. With a cap
    // of 1000, a run is let in while 999 wait and refused while 1000 do.
    const StoreResult<int64_t> waiting = store_.pendingCount();
    if (!waiting.done()) return unavailable(waiting);
    if (waiting.value >= settings_.queueCap) {
      return errorResponse(problemOf(BoardError::QueueFull, "", settings_.retryAfterSeconds));
    }
    const StoreResult<int64_t> ticketTail = store_.queueTail(run.ticket);
    if (!ticketTail.done()) return unavailable(ticketTail);
    const std::optional<int64_t> key =
        shares_.place(request.address, ticketTail.value, run.frames, now, &retryAfter);
    if (!key) {
      return errorResponse(problemOf(
          BoardError::QueueFull,
          "this address or ticket has as many runs waiting as its share; send again later",
          retryAfter));
    }
    run.queueKey = *key;
  }
  const StoreResult<StoredRun> added = store_.addRun(run);
  if (!added.done()) return unavailable(added);
  // The store holds this digest for a different recording, so there is no row of this run whose id
  // could be answered.
  if (added.value.clash) return errorResponse(BoardError::RecordingClash);
  // shares_ and the listener are told only once the row exists; earlier, they could count or
  // announce a run that a fault or a clash kept out.
  if (!decided) shares_.placed(request.address, run.queueKey, now);
  if (!decided) runStored_();
  return runAnswer(added.value.id);
}

// 202 with the run's id and its status.
HttpResponse BoardApi::runAnswer(int64_t id) {
  // The row is read back rather than assumed pending, since the id may be that of an earlier run
  // that already has its verdict. If no row is found, the answer falls back to pending.
  const StoreResult<Run> stored = store_.findRun(id);
  if (stored.fault()) return unavailable(stored);
  // The same recording as a run the board's keeper hid: it stays hidden.
  if (stored.done() && stored.value.state == RunState::Hidden)
    return errorResponse(BoardError::UnknownRun);
  return json(
      202, Json{{"id", id},
                {"status", runStateText(stored.done() ? stored.value.state : RunState::Pending)}});
}

HttpResponse BoardApi::runStatus(int64_t id, const HttpRequest&) {
  const StoreResult<Run> found = store_.findRun(id);
  if (found.fault()) return unavailable(found);
  // A hidden run is no business of the public's.
  if (found.notFound() || found.value.state == RunState::Hidden)
    return errorResponse(BoardError::UnknownRun);
  const Run* run = &found.value;
  Json body{{"id", run->id},
            {"status", runStateText(run->state)},
            {"name", run->name},
            {"sent", isoTime(run->sent)}};
  if (run->verified) body["verified"] = isoTime(*run->verified);
  if (run->state == RunState::Accepted) {
    // Ranks are read for accepted runs alone. weekRank is sent as null, not left out, when the run
    // has no place in this week's ranking.
    const StoreResult<Ranks> ranks = store_.ranksOf(*run, weekStart(store_.now()));
    if (!ranks.done()) return unavailable(ranks);
    body["score"] = run->score;
    body["level"] = run->level;
    body["frames"] = run->frames;
    body["rank"] = ranks.value.all;
    body["weekRank"] = ranks.value.week ? Json(*ranks.value.week) : Json(nullptr);
    body["rules"] = run->rules;
  }
  if (run->game) body["game"] = *run->game;
  // The verdict goes out with status 200: it describes the run, and the request for it succeeded.
  if (run->state == RunState::Rejected || run->state == RunState::SetAside) {
    body["code"] = run->code;
    body["reason"] = run->reason;
  }
  return json(200, body);
}

HttpResponse BoardApi::runRecording(int64_t id, const HttpRequest& request) {
  const StoreResult<std::string> found = store_.findRecording(id);
  if (found.fault()) return unavailable(found);
  if (found.notFound()) return errorResponse(BoardError::UnknownRun);
  const std::string* recording = &found.value;
  // An empty text means the run is known but its recording is not kept, which has a code of its
  // own, apart from the unknown run's.
  if (recording->empty()) return errorResponse(BoardError::NoRecording);
  // The digest is of the text alone, without the @game suffix newRun may add, so the tag stands
  // for exactly what is sent. The quotes are part of an ETag's syntax.
  const std::string tag = "\"" + recordingDigest(*recording) + "\"";
  HttpResponse reply;
  reply.headers.emplace_back("ETag", tag);
  reply.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  reply.contentType = "text/plain; charset=utf-8";
  // Tested after the headers are set, so the 304 repeats the ETag and Cache-Control of the full
  // answer, without a body.
  if (request.ifNoneMatch == tag) {
    reply.status = 304;
    return reply;
  }
  reply.body = *recording;
  return reply;
}

// A page is served until its time has passed or the generation has moved on. A stale entry stays
// in the map until keepRanking overwrites it or clears them all.
bool BoardApi::cachedRanking(const std::string& key, int64_t now, std::string* body) {
  std::lock_guard<std::mutex> hold(cacheMutex_);
  const auto found = rankingCache_.find(key);
  if (found == rankingCache_.end() || found->second.until < now ||
      found->second.generation != generation_) {
    return false;
  }
  *body = found->second.body;
  return true;
}

// now and generation must be those from before the database was read, so that the page's age
// counts from then. A full map is emptied at once, which bounds it without tracking use; the cost
// is reading some pages again.
void BoardApi::keepRanking(const std::string& key, int64_t now, uint64_t generation,
                           const std::string& body) {
  std::lock_guard<std::mutex> hold(cacheMutex_);
  if (rankingCache_.size() >= kRankingCacheEntries) rankingCache_.clear();
  rankingCache_[key] = CachedRanking{now + kRankingCacheLife, generation, body};
}

HttpResponse BoardApi::board(const HttpRequest& request) {
  std::string period;
  int64_t since = 0;
  int64_t limit = 0;
  int64_t offset = 0;
  if (!periodStart(request, &period, &since)) return errorResponse(BoardError::BadPeriod);
  if (!queryNumber(request, "limit", 20, 1, 100, &limit))
    return errorResponse(BoardError::BadLimit);
  if (!queryNumber(request, "offset", 0, 0, 100000, &offset))
    return errorResponse(BoardError::BadOffset);
  // The key is built from the parsed values, so limit=20 and no limit at all share the page "all
  // 20 0". The rules are left out because this object serves a single value of them.
  const std::string key = period + " " + std::to_string(limit) + " " + std::to_string(offset);
  const int64_t now = monotonicMicroseconds();
  HttpResponse reply = json(200, Json::object());
  if (cachedRanking(key, now, &reply.body)) return reply;
  // Taken before the query: a verdict recorded while it runs raises generation_, and the page kept
  // under the older number is not served. Taken afterwards, it could pass an old page off as new.
  const uint64_t generation = generation_;
  const StoreResult<std::vector<RankedRun>> entries =
      store_.ranking(settings_.rules, since, limit, offset);
  if (!entries.done()) return unavailable(entries);
  reply.body = rankingJson(period, settings_.rules, offset, entries.value).dump();
  keepRanking(key, now, generation, reply.body);
  return reply;
}

HttpResponse BoardApi::around(int64_t id, const HttpRequest& request) {
  std::string period;
  int64_t since = 0;
  if (!periodStart(request, &period, &since)) return errorResponse(BoardError::BadPeriod);
  const StoreResult<Run> found = store_.findRun(id);
  if (found.fault()) return unavailable(found);
  const Run& run = found.value;
  // A run without a verified time counts as 0, which passes for all, where since is 0, and fails
  // for week.
  if (found.notFound() || run.state != RunState::Accepted || run.rules != settings_.rules ||
      run.verified.value_or(0) < since) {
    return errorResponse(problemOf(BoardError::UnknownRun, "that run is not on this board"));
  }
  const StoreResult<int64_t> rank = store_.rankOf(run, since);
  if (!rank.done()) return unavailable(rank);
  const StoreResult<std::vector<RankedRun>> entries =
      store_.around(run, since, rank.value, kAround);
  if (!entries.done()) return unavailable(entries);
  // The offset is the number of places before the page, as in board: if the first entry has rank
  // 8, it is 7.
  return json(200,
              rankingJson(period, settings_.rules, entries.value.front().rank - 1, entries.value));
}
