#include "board/boardApi.h"

#include <xxhash.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "board/boardClock.h"
#include "board/boardStore.h"
#include "board/randomSource.h"
#include "board/submission.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kTicketLife = 86400LL * 1000000;
constexpr int64_t kLargestId = (int64_t{1} << 53) - 1;
constexpr int kAround = 5;
constexpr int64_t kBoardCacheLife = 1000000;
constexpr size_t kBoardCacheEntries = 1024;

HttpResponse json(int status, const Json& body) {
  HttpResponse reply;
  reply.status = status;
  reply.body = body.dump();
  reply.headers.emplace_back("Cache-Control", "no-store");
  return reply;
}

HttpResponse problem(int status, const std::string& error, const std::string& reason) {
  return json(status, Json{{"error", error}, {"reason", reason}});
}

// Every failure of the database is the board's, and passes: the client is
// told to come back rather than given up on.
constexpr int kDatabaseRetrySeconds = 5;

template <typename T>
HttpResponse unavailable(const StoreResult<T>& failed) {
  const std::string line = "zelbydog-board: database: " + failed.error + "\n";
  std::fputs(line.c_str(), stderr);
  HttpResponse reply =
      problem(503, "database", "the board cannot reach its database just now; try again soon");
  reply.headers.emplace_back("Retry-After", std::to_string(kDatabaseRetrySeconds));
  return reply;
}

HttpResponse limited(const char* error, int retryAfter) {
  HttpResponse reply = problem(429, error, "too many requests from this address; try again later");
  reply.headers.emplace_back("Retry-After", std::to_string(retryAfter));
  return reply;
}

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

std::string digestOf(const std::string& recording) {
  const XXH128_hash_t hash = XXH3_128bits(recording.data(), recording.size());
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                static_cast<unsigned long long>(hash.low64));
  return text;
}

Json boardJson(const std::string& period, int32_t rules, int64_t offset,
               const std::vector<BoardEntry>& entries) {
  Json runs = Json::array();
  for (const BoardEntry& e : entries) {
    runs.push_back(Json{{"rank", e.rank},
                        {"name", e.name},
                        {"score", e.score},
                        {"level", e.level},
                        {"date", isoTime(e.verified)},
                        {"id", e.id}});
  }
  return Json{{"period", period}, {"rules", rules}, {"offset", offset}, {"runs", runs}};
}

// The API's paths: /api/v1/runs/ID and /api/v1/runs/ID/recording, ...
bool splitPath(const std::string& path, const std::string& prefix, std::string* rest) {
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  *rest = path.substr(prefix.size());
  return true;
}

}  // namespace

// "all" (from the beginning) or "week" (from this Monday by the database's
// clock); false for others.
bool BoardApi::periodStart(const HttpRequest& request, std::string* period, int64_t* since) {
  const auto found = request.query.find("period");
  *period = found == request.query.end() ? "all" : found->second;
  if (*period == "all") {
    *since = 0;
    return true;
  }
  if (*period == "week") {
    *since = weekStart(store_.now());
    return true;
  }
  return false;
}

HttpResponse BoardApi::answer(const HttpRequest& request) {
  HttpResponse reply = route(request);
  // As tools/webServer/server.mjs sends them: the page needs cross-origin isolation.
  reply.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
  reply.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
  reply.headers.emplace_back("Cross-Origin-Resource-Policy", "same-origin");
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  return reply;
}

HttpResponse BoardApi::route(const HttpRequest& request) {
  const std::string& path = request.path;
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";
  std::string rest;
  if (!splitPath(path, "/api/v1", &rest)) {
    if (get) return files_.serve(request);
    HttpResponse reply = problem(405, "method", "only GET and HEAD here");
    reply.headers.emplace_back("Allow", "GET, HEAD");
    return reply;
  }
  const auto wrongMethod = [](const char* allowed) {
    HttpResponse reply = problem(405, "method", std::string("this path takes ") + allowed);
    reply.headers.emplace_back("Allow", allowed);
    return reply;
  };
  if (rest.empty() || rest == "/") return get ? service() : wrongMethod("GET, HEAD");
  if (rest == "/tickets") return post ? newTicket(request) : wrongMethod("POST");
  if (rest == "/runs") return post ? newRun(request) : wrongMethod("POST");
  if (rest == "/board") return get ? board(request) : wrongMethod("GET, HEAD");
  int64_t id = 0;
  std::string tail;
  if (splitPath(rest, "/board/around/", &tail)) {
    if (!parseId(tail, &id)) return problem(404, "unknown-run", "there is no such run");
    return get ? around(id, request) : wrongMethod("GET, HEAD");
  }
  if (splitPath(rest, "/runs/", &tail)) {
    const size_t slash = tail.find('/');
    const std::string idText = tail.substr(0, slash);
    const std::string what = slash == std::string::npos ? "" : tail.substr(slash);
    if (!parseId(idText, &id) || (!what.empty() && what != "/recording")) {
      return problem(404, "unknown-run", "there is no such run");
    }
    if (!get) return wrongMethod("GET, HEAD");
    return what.empty() ? runStatus(id) : runRecording(id, request);
  }
  return problem(404, "not-found", "the API has no such path");
}

HttpResponse BoardApi::service() const {
  return json(200, Json{{"service", "zelbydog-board"},
                        {"version", settings_.version},
                        {"rules", settings_.rules}});
}

HttpResponse BoardApi::newTicket(const HttpRequest& request) {
  int retryAfter = 0;
  if (!tickets_.take(request.address, monotonicMicroseconds(), &retryAfter))
    return limited("too-many-tickets", retryAfter);
  Ticket ticket;
  ticket.ticket = randomHex(kTicketHexDigits / 2);
  ticket.seed = settings_.ticketSeeds.empty()
                    ? static_cast<uint32_t>(randomWord())
                    : settings_.ticketSeeds[seedsDealt_++ % settings_.ticketSeeds.size()];
  ticket.rules = settings_.rules;
  const StoreResult<Ticket> stored = store_.addTicket(ticket, kTicketLife);
  if (!stored.done()) return unavailable(stored);
  ticket = stored.value;
  return json(200, Json{{"ticket", ticket.ticket},
                        {"seed", ticket.seed},
                        {"rules", ticket.rules},
                        {"expires", isoTime(ticket.expires)},
                        {"issued", isoTime(ticket.issued)}});
}

HttpResponse BoardApi::newRun(const HttpRequest& request) {
  if (request.contentType.compare(0, 16, "application/json") != 0) {
    return problem(415, "not-json", "send the run as application/json");
  }
  int retryAfter = 0;
  if (!runs_.take(request.address, monotonicMicroseconds(), &retryAfter))
    return limited("too-many-runs", retryAfter);
  Submission submission;
  RequestProblem bad;
  if (!parseSubmission(request.body, &submission, &bad))
    return problem(bad.status, bad.error, bad.reason);
  const StoreResult<TicketCheck> check = store_.checkTicket(submission.ticket);
  if (!check.done()) return unavailable(check);
  const int64_t now = check.value.now;
  NewRun run;
  run.digest = digestOf(submission.recording);
  run.ticket = submission.ticket;
  run.name = submission.name;
  run.recording = submission.recording;
  run.rules = submission.rules.value_or(0);
  run.frames = submission.frames;
  run.sent = now;
  const UpFrontRules rules{settings_.rules, now, settings_.realTimeScale};
  const bool decided =
      rejectUpFront(submission, check.value.ticket, rules, &run.rejectCode, &run.rejectReason);
  if (!decided) {
    const StoreResult<int64_t> waiting = store_.pendingCount();
    if (!waiting.done()) return unavailable(waiting);
    if (waiting.value >= settings_.queueCap) {
      HttpResponse reply = problem(
          503, "queue-full", "the board has more runs to verify than it holds; send again later");
      reply.headers.emplace_back("Retry-After", std::to_string(settings_.retryAfterSeconds));
      return reply;
    }
  }
  const StoreResult<StoredRun> added = store_.addRun(run);
  if (!added.done()) return unavailable(added);
  if (added.value.clash)
    return problem(409, "recording-clash",
                   "another recording has this one's digest; it cannot be stored");
  if (!decided) runStored_();
  const StoreResult<Run> stored = store_.findRun(added.value.id);
  if (stored.fault()) return unavailable(stored);
  return json(
      202, Json{{"id", added.value.id},
                {"status", runStateText(stored.done() ? stored.value.state : RunState::Pending)}});
}

HttpResponse BoardApi::runStatus(int64_t id) {
  const StoreResult<Run> found = store_.findRun(id);
  if (found.fault()) return unavailable(found);
  if (found.notFound()) return problem(404, "unknown-run", "there is no such run");
  const Run* run = &found.value;
  Json body{{"id", run->id},
            {"status", runStateText(run->state)},
            {"name", run->name},
            {"sent", isoTime(run->sent)}};
  if (run->verified) body["verified"] = isoTime(*run->verified);
  if (run->state == RunState::Accepted) {
    const StoreResult<int64_t> rank = store_.rankOf(*run, 0);
    if (!rank.done()) return unavailable(rank);
    body["score"] = run->score;
    body["level"] = run->level;
    body["frames"] = run->frames;
    body["rank"] = rank.value;
    const int64_t monday = weekStart(store_.now());
    if (*run->verified >= monday) {
      const StoreResult<int64_t> weekRank = store_.rankOf(*run, monday);
      if (!weekRank.done()) return unavailable(weekRank);
      body["weekRank"] = weekRank.value;
    } else {
      body["weekRank"] = nullptr;
    }
    body["rules"] = run->rules;
  }
  if (run->state == RunState::Rejected) {
    body["code"] = run->code;
    body["reason"] = run->reason;
  }
  return json(200, body);
}

HttpResponse BoardApi::runRecording(int64_t id, const HttpRequest& request) {
  const StoreResult<std::string> found = store_.findRecording(id);
  if (found.fault()) return unavailable(found);
  if (found.notFound()) return problem(404, "unknown-run", "there is no such run");
  const std::string* recording = &found.value;
  if (recording->empty())
    return problem(404, "no-recording", "a run refused as it was sent keeps no recording");
  const std::string tag = "\"" + digestOf(*recording) + "\"";
  HttpResponse reply;
  reply.headers.emplace_back("ETag", tag);
  reply.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  reply.contentType = "text/plain; charset=utf-8";
  if (request.ifNoneMatch == tag) {
    reply.status = 304;
    return reply;
  }
  reply.body = *recording;
  return reply;
}

bool BoardApi::cachedBoard(const std::string& key, int64_t now, std::string* body) {
  std::lock_guard<std::mutex> hold(cacheMutex_);
  const auto found = boardCache_.find(key);
  if (found == boardCache_.end() || found->second.until < now ||
      found->second.generation != generation_) {
    return false;
  }
  *body = found->second.body;
  return true;
}

void BoardApi::keepBoard(const std::string& key, int64_t now, uint64_t generation,
                         const std::string& body) {
  std::lock_guard<std::mutex> hold(cacheMutex_);
  if (boardCache_.size() >= kBoardCacheEntries) boardCache_.clear();
  boardCache_[key] = CachedBoard{now + kBoardCacheLife, generation, body};
}

HttpResponse BoardApi::board(const HttpRequest& request) {
  std::string period;
  int64_t since = 0;
  int64_t limit = 0;
  int64_t offset = 0;
  if (!periodStart(request, &period, &since))
    return problem(400, "bad-period", "period is all or week");
  if (!queryNumber(request, "limit", 20, 1, 100, &limit))
    return problem(400, "bad-limit", "limit is 1 to 100");
  if (!queryNumber(request, "offset", 0, 0, 100000, &offset)) {
    return problem(400, "bad-offset", "offset is 0 to 100000");
  }
  const std::string key = period + " " + std::to_string(limit) + " " + std::to_string(offset);
  const int64_t now = monotonicMicroseconds();
  HttpResponse reply = json(200, Json::object());
  if (cachedBoard(key, now, &reply.body)) return reply;
  const uint64_t generation = generation_;
  const StoreResult<std::vector<BoardEntry>> entries =
      store_.board(settings_.rules, since, limit, offset);
  if (!entries.done()) return unavailable(entries);
  reply.body = boardJson(period, settings_.rules, offset, entries.value).dump();
  keepBoard(key, now, generation, reply.body);
  return reply;
}

HttpResponse BoardApi::around(int64_t id, const HttpRequest& request) {
  std::string period;
  int64_t since = 0;
  if (!periodStart(request, &period, &since))
    return problem(400, "bad-period", "period is all or week");
  const StoreResult<Run> found = store_.findRun(id);
  if (found.fault()) return unavailable(found);
  const Run& run = found.value;
  if (found.notFound() || run.state != RunState::Accepted || run.rules != settings_.rules ||
      run.verified.value_or(0) < since) {
    return problem(404, "unknown-run", "that run is not on this board");
  }
  const StoreResult<int64_t> rank = store_.rankOf(run, since);
  if (!rank.done()) return unavailable(rank);
  const int64_t offset = rank.value - 1 > kAround ? rank.value - 1 - kAround : 0;
  const StoreResult<std::vector<BoardEntry>> entries =
      store_.board(settings_.rules, since, rank.value - offset + kAround, offset);
  if (!entries.done()) return unavailable(entries);
  return json(200, boardJson(period, settings_.rules, offset, entries.value));
}
