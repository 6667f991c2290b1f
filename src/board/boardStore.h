// What the board keeps: tickets and runs, in one schema for SQLite and
// PostgreSQL. Every call uses the calling thread's own connection; any number
// of board processes may share one PostgreSQL database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/database.h"

struct Ticket {
  std::string ticket;
  uint32_t seed = 0;
  int32_t rules = 0;
  int64_t issued = 0;  // microseconds since 1970, UTC
  int64_t expires = 0;
};

constexpr int64_t kTicketMemory = 7 * 86400LL * 1000000;

enum class RunState : uint8_t { Pending, Accepted, Rejected };

struct Run {
  int64_t id = 0;
  std::string name;
  std::string ticket;
  RunState state = RunState::Pending;
  int64_t sent = 0;
  std::optional<int64_t> verified;
  int32_t rules = 0;
  int32_t score = 0;
  int32_t level = 0;
  int32_t frames = 0;
  std::string code;    // a rejection's code
  std::string reason;  // a rejection's reason
};

struct NewRun {
  std::string digest;  // of the recording: the same recording is the same run
  std::string ticket;
  std::string name;
  std::string recording;
  int32_t rules = 0;
  int32_t frames = 0;
  int64_t sent = 0;
  // Decided before any replay (a bad ticket, ...): stored rejected at once,
  // without its recording, so refused bodies cannot fill the disk.
  std::string rejectCode;
  std::string rejectReason;
};

struct ClaimedRun {
  int64_t id = 0;
  std::string recording;
};

struct BoardEntry {
  int64_t rank = 0;
  int64_t id = 0;
  std::string name;
  int32_t score = 0;
  int32_t level = 0;
  int64_t verified = 0;
};

struct Verdict {
  bool accepted = false;
  int32_t score = 0;
  int32_t level = 0;
  int32_t frames = 0;
  std::string code;
  std::string reason;
};

class BoardStore {
 public:
  // Where the database is; opens it and makes the schema. False with a message.
  static bool start(const std::string& where, std::string* error);

  static bool addTicket(const Ticket& ticket, std::string* error);
  static bool findTicket(const std::string& ticket, std::optional<Ticket>* found,
                         std::string* error);

  // Stores the run, or finds the one with the same recording: its id in *id.
  // False with a message; *collision when another recording has the same digest.
  static bool addRun(const NewRun& run, int64_t* id, bool* collision, std::string* error);
  static bool findRun(int64_t id, std::optional<Run>* run, std::string* error);
  static bool findRecording(int64_t id, std::optional<std::string>* recording, std::string* error);
  static bool pendingCount(int64_t* count, std::string* error);

  // Takes the oldest pending run whose lease is free or ran out, for `owner`
  // until `leaseUntil`.
  static bool claimRun(const std::string& owner, int64_t now, int64_t leaseUntil,
                       std::optional<ClaimedRun>* claimed, std::string* error);
  // Records the verdict if `owner` still holds the run's lease; *recorded
  // says whether it did.
  static bool finishRun(int64_t id, const std::string& owner, const Verdict& verdict, int64_t now,
                        bool* recorded, std::string* error);

  // Accepted runs of `rules` verified at or after `since`, best first.
  static bool board(int32_t rules, int64_t since, int64_t limit, int64_t offset,
                    std::vector<BoardEntry>* entries, std::string* error);
  // 1 + the runs ranked above this accepted one, among those verified since.
  static bool rankOf(const Run& run, int64_t since, int64_t* rank, std::string* error);

  // Drops tickets that ran out before `before` (a week past their day: a run
  // sent on one is then told "unknown ticket", and the table stays small).
  static bool forgetTickets(int64_t before, std::string* error);

  // The thread's connection, for tests and figures.
  static Database* connection(std::string* error);
};
