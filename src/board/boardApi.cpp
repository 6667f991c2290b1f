#include "board/boardApi.h"

#include <xxhash.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/boardStore.h"
#include "board/errorResponse.h"
#include "board/mediaType.h"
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

HttpResponse storeFailed(const std::string& error) {
  logError("database: " + error);
  return errorResponse(problemOf(BoardError::Database, "", 5));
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

// "all" (from the beginning) or "week" (from this Monday); false for others.
bool periodStart(const HttpRequest& request, std::string* period, int64_t* since) {
  const auto found = request.query.find("period");
  *period = found == request.query.end() ? "all" : found->second;
  if (*period == "all") {
    *since = 0;
    return true;
  }
  if (*period == "week") {
    *since = weekStart(nowMicroseconds());
    return true;
  }
  return false;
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

const char* stateText(RunState state) {
  return state == RunState::Accepted   ? "accepted"
         : state == RunState::Rejected ? "rejected"
                                       : "pending";
}

}  // namespace

BoardApi::BoardApi(const BoardSettings& settings, const StaticFiles& files,
                   std::function<void()> runStored)
    : settings_(settings),
      files_(files),
      runStored_(std::move(runStored)),
      tickets_(settings.ticketsPerMinute),
      runs_(settings.runsPerMinute) {
  const auto with = [this](HttpResponse (BoardApi::*handler)(const HttpRequest&)) {
    return
        [this, handler](const HttpRequest& r, const std::string&) { return (this->*handler)(r); };
  };
  // A run's id, or its 404.
  const auto withRun = [this](HttpResponse (BoardApi::*handler)(int64_t, const HttpRequest&)) {
    return [this, handler](const HttpRequest& r, const std::string& segment) {
      int64_t id = 0;
      if (!parseId(segment, &id)) return errorResponse(BoardError::UnknownRun);
      return (this->*handler)(id, r);
    };
  };
  routes_.add("GET", "/api/v1", with(&BoardApi::service));
  routes_.add("GET", "/api/v1/", with(&BoardApi::service));
  routes_.add("POST", "/api/v1/tickets", with(&BoardApi::newTicket));
  routes_.add("POST", "/api/v1/runs", with(&BoardApi::newRun));
  routes_.add("GET", "/api/v1/runs/{id}", withRun(&BoardApi::runStatus));
  routes_.add("GET", "/api/v1/runs/{id}/recording", withRun(&BoardApi::runRecording));
  routes_.add("GET", "/api/v1/board", with(&BoardApi::board));
  routes_.add("GET", "/api/v1/board/around/{id}", withRun(&BoardApi::around));
  routes_.add("*", "/api/*", [](const HttpRequest&, const std::string&) {
    return errorResponse(problemOf(BoardError::NotFound, "the API has no such path"));
  });
  routes_.add("GET", "/*",
              [this](const HttpRequest& r, const std::string&) { return files_.serve(r); });
}

HttpResponse BoardApi::service(const HttpRequest&) {
  return json(200, Json{{"service", "zelbydog-board"},
                        {"version", settings_.version},
                        {"rules", settings_.rules}});
}

HttpResponse BoardApi::newTicket(const HttpRequest& request) {
  int retryAfter = 0;
  const int64_t now = nowMicroseconds();
  if (!tickets_.take(request.address, now, &retryAfter))
    return errorResponse(problemOf(BoardError::TooManyTickets, "", retryAfter));
  Ticket ticket;
  ticket.ticket = randomHex(kTicketHexDigits / 2);
  ticket.seed = settings_.ticketSeeds.empty()
                    ? static_cast<uint32_t>(randomWord())
                    : settings_.ticketSeeds[seedsDealt_++ % settings_.ticketSeeds.size()];
  ticket.rules = settings_.rules;
  ticket.issued = now;
  ticket.expires = now + kTicketLife;
  std::string error;
  if (!BoardStore::addTicket(ticket, &error)) return storeFailed(error);
  return json(200, Json{{"ticket", ticket.ticket},
                        {"seed", ticket.seed},
                        {"rules", ticket.rules},
                        {"expires", isoTime(ticket.expires)},
                        {"issued", isoTime(ticket.issued)}});
}

HttpResponse BoardApi::newRun(const HttpRequest& request) {
  if (!isMediaType(request.contentType, "application/json"))
    return errorResponse(BoardError::NotJson);
  int retryAfter = 0;
  const int64_t now = nowMicroseconds();
  if (!runs_.take(request.address, now, &retryAfter))
    return errorResponse(problemOf(BoardError::TooManyRuns, "", retryAfter));
  Submission submission;
  BoardProblem bad;
  if (!parseSubmission(request.body, &submission, &bad)) return errorResponse(bad);
  std::string error;
  std::optional<Ticket> ticket;
  if (!BoardStore::findTicket(submission.ticket, &ticket, &error)) return storeFailed(error);
  NewRun run;
  run.digest = digestOf(submission.recording);
  run.ticket = submission.ticket;
  run.name = submission.name;
  run.recording = submission.recording;
  run.rules = submission.rules.value_or(0);
  run.frames = submission.frames;
  run.sent = now;
  const UpFrontRules rules{settings_.rules, now, settings_.realTimeScale};
  const std::optional<BoardProblem> rejection = rejectUpFront(submission, ticket, rules);
  const bool decided = rejection.has_value();
  if (rejection) {
    run.rejectCode = rejection->code();
    run.rejectReason = rejection->reason;
  } else {
    int64_t waiting = 0;
    if (!BoardStore::pendingCount(&waiting, &error)) return storeFailed(error);
    if (waiting >= settings_.queueCap) {
      return errorResponse(problemOf(BoardError::QueueFull, "", settings_.retryAfterSeconds));
    }
  }
  int64_t id = 0;
  bool clash = false;
  if (!BoardStore::addRun(run, &id, &clash, &error)) return storeFailed(error);
  if (clash) return errorResponse(BoardError::RecordingClash);
  if (!decided) runStored_();
  std::optional<Run> stored;
  if (!BoardStore::findRun(id, &stored, &error)) return storeFailed(error);
  return json(202, Json{{"id", id}, {"status", stored ? stateText(stored->state) : "pending"}});
}

HttpResponse BoardApi::runStatus(int64_t id, const HttpRequest&) {
  std::optional<Run> run;
  std::string error;
  if (!BoardStore::findRun(id, &run, &error)) return storeFailed(error);
  if (!run) return errorResponse(BoardError::UnknownRun);
  Json body{{"id", run->id},
            {"status", stateText(run->state)},
            {"name", run->name},
            {"sent", isoTime(run->sent)}};
  if (run->verified) body["verified"] = isoTime(*run->verified);
  if (run->state == RunState::Accepted) {
    int64_t rank = 0;
    if (!BoardStore::rankOf(*run, 0, &rank, &error)) return storeFailed(error);
    body["score"] = run->score;
    body["level"] = run->level;
    body["frames"] = run->frames;
    body["rank"] = rank;
    const int64_t monday = weekStart(nowMicroseconds());
    if (*run->verified >= monday) {
      if (!BoardStore::rankOf(*run, monday, &rank, &error)) return storeFailed(error);
      body["weekRank"] = rank;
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
  std::optional<std::string> recording;
  std::string error;
  if (!BoardStore::findRecording(id, &recording, &error)) return storeFailed(error);
  if (!recording) return errorResponse(BoardError::UnknownRun);
  if (recording->empty()) return errorResponse(BoardError::NoRecording);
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
  if (!periodStart(request, &period, &since)) return errorResponse(BoardError::BadPeriod);
  if (!queryNumber(request, "limit", 20, 1, 100, &limit))
    return errorResponse(BoardError::BadLimit);
  if (!queryNumber(request, "offset", 0, 0, 100000, &offset))
    return errorResponse(BoardError::BadOffset);
  const std::string key = period + " " + std::to_string(limit) + " " + std::to_string(offset);
  const int64_t now = nowMicroseconds();
  HttpResponse reply = json(200, Json::object());
  if (cachedBoard(key, now, &reply.body)) return reply;
  const uint64_t generation = generation_;
  std::vector<BoardEntry> entries;
  std::string error;
  if (!BoardStore::board(settings_.rules, since, limit, offset, &entries, &error))
    return storeFailed(error);
  reply.body = boardJson(period, settings_.rules, offset, entries).dump();
  keepBoard(key, now, generation, reply.body);
  return reply;
}

HttpResponse BoardApi::around(int64_t id, const HttpRequest& request) {
  std::string period;
  int64_t since = 0;
  if (!periodStart(request, &period, &since)) return errorResponse(BoardError::BadPeriod);
  std::optional<Run> run;
  std::string error;
  if (!BoardStore::findRun(id, &run, &error)) return storeFailed(error);
  if (!run || run->state != RunState::Accepted || run->rules != settings_.rules ||
      run->verified.value_or(0) < since) {
    return errorResponse(problemOf(BoardError::UnknownRun, "that run is not on this board"));
  }
  int64_t rank = 0;
  if (!BoardStore::rankOf(*run, since, &rank, &error)) return storeFailed(error);
  const int64_t offset = rank - 1 > kAround ? rank - 1 - kAround : 0;
  std::vector<BoardEntry> entries;
  if (!BoardStore::board(settings_.rules, since, rank - offset + kAround, offset, &entries,
                         &error)) {
    return storeFailed(error);
  }
  return json(200, boardJson(period, settings_.rules, offset, entries));
}
