// What the board keeps: tickets and runs, in one schema for SQLite and
// PostgreSQL. One store per board process, given to the API and the workers;
// it holds a bounded pool of connections, so any number of threads may call
// it. Any number of board processes may share one PostgreSQL database.
//
// Every time that is compared across processes (a ticket's issue and expiry,
// when a run was sent and verified, leases) is the database's clock, never
// this machine's.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "board/database.h"
#include "board/runState.h"
#include "board/storeResult.h"

class ConnectionPool;

struct Ticket {
  std::string ticket;
  uint32_t seed = 0;
  int32_t rules = 0;
  int64_t issued = 0;  // microseconds since 1970, UTC
  int64_t expires = 0;
};

// How long after it ran out a ticket is still known (as expired, not unknown).
constexpr int64_t kTicketMemory = 7 * 86400LL * 1000000;

// A ticket as looked up, and the database's time at that moment.
struct TicketCheck {
  std::optional<Ticket> ticket;
  int64_t now = 0;
};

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
  int64_t sent = 0;      // the database's time, from TicketCheck
  int64_t queueKey = 0;  // its place in the queue (queueShares.h)
  // Decided before any replay (a bad ticket, ...): stored rejected at once,
  // without its recording, so refused bodies cannot fill the disk.
  std::string rejectCode;
  std::string rejectReason;
};

struct StoredRun {
  int64_t id = 0;
  bool clash = false;  // another recording has the same digest: nothing stored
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

struct StoreSettings {
  std::string where;        // a SQLite file, or a postgresql:// address
  int32_t rules = 0;        // the board's rules version: it replays only runs of these
  int connections = 8;      // at most this many open at once; idle ones are closed
  int timeoutSeconds = 10;  // a statement, or a connection being made, takes at most this
};

// The queue and the runs as an operator's figures show them.
struct QueueFigures {
  std::map<std::string, int64_t> runsByState;  // by the state's text
  int64_t waiting = 0;
  double oldestWaitingSeconds = 0;
};

class BoardStore {
 public:
  // Opens the database and brings its schema up to date. Null with a message.
  static std::unique_ptr<BoardStore> open(const StoreSettings& settings, std::string* error);
  ~BoardStore();
  BoardStore(const BoardStore&) = delete;
  BoardStore& operator=(const BoardStore&) = delete;

  // Whether the database answers now.
  StoreStatus ping();

  // Stores a new ticket (its name, seed and rules as given); the database sets
  // when it was issued and when it runs out, `life` later.
  StoreResult<Ticket> addTicket(Ticket ticket, int64_t life);
  StoreResult<TicketCheck> checkTicket(const std::string& ticket);
  // Drops tickets that ran out more than kTicketMemory ago (a run sent on one
  // is then told "unknown ticket", and the table stays small).
  StoreStatus forgetTickets();
  // Drops the recordings of runs rejected after their replay once they are
  // older than `life` (microseconds), or past the `perTicket` latest of their
  // ticket: a rejected run keeps its recording only for a while, for its
  // player to watch. Says how many were dropped.
  StoreResult<int64_t> dropRejectedRecordings(int64_t life, int perTicket);

  // Stores the run, or finds the one with the same recording.
  StoreResult<StoredRun> addRun(const NewRun& run);
  StoreResult<Run> findRun(int64_t id);
  StoreResult<std::string> findRecording(int64_t id);
  StoreResult<int64_t> pendingCount();
  // The largest queue key among the ticket's waiting runs (0 for none).
  StoreResult<int64_t> queueTail(const std::string& ticket);
  StoreResult<QueueFigures> queueFigures();

  // Takes the pending run of the board's rules with the smallest queue key
  // (queueShares.h) whose lease is free or
  // ran out, for `owner`, for `leaseSeconds`. NotFound when none waits.
  StoreResult<ClaimedRun> claimRun(const std::string& owner, int leaseSeconds);
  // Records the verdict if `owner` still holds the run's lease (NotFound when
  // it does not: another board took the run up).
  StoreStatus finishRun(int64_t id, const std::string& owner, const Verdict& verdict);

  // Accepted runs of `rules` verified at or after `since`, best first.
  StoreResult<std::vector<BoardEntry>> board(int32_t rules, int64_t since, int64_t limit,
                                             int64_t offset);
  // 1 + the runs ranked above this accepted one on the board that begins at
  // `since` (0: all time; else a week's Monday), in a time that does not grow
  // with the rank.
  StoreResult<int64_t> rankOf(const Run& run, int64_t since);
  // The run at `rank` and up to `count` runs either side of it, best first.
  StoreResult<std::vector<BoardEntry>> around(const Run& run, int64_t since, int64_t rank,
                                              int count);

  // The database's clock now: read from it now and then and carried on by
  // this machine's monotonic clock in between.
  int64_t now();

  // Calls that failed, and connections opened again after one was lost, so far.
  uint64_t errors() const { return errors_; }
  uint64_t reconnects() const;

  // Runs `work` on a connection of its own (tests, figures, the tools).
  StoreStatus withConnection(const std::function<bool(Database&, std::string*)>& work);

 private:
  struct SqliteFile;
  explicit BoardStore(const StoreSettings& settings);
  StoreStatus query(const std::string& sql, const std::vector<SqlValue>& params,
                    std::vector<SqlRow>* rows);
  // `work` between BEGIN and COMMIT; rolled back when it fails.
  StoreStatus transaction(const std::function<bool(Database&, std::string*)>& work);
  StoreStatus failure(const std::string& error, bool transient) const;
  // The database's clock in SQL, and `sql` with DBNOW made that.
  std::string nowSql() const;
  std::string withNow(std::string sql) const;
  // SQLite: whether the file is no longer the one the board opened.
  bool fileReplaced();

  StoreSettings settings_;
  bool postgres_ = false;
  std::unique_ptr<SqliteFile> file_;
  std::unique_ptr<ConnectionPool> pool_;
  mutable std::atomic<uint64_t> errors_{0};
  std::mutex clockMutex_;
  int64_t clockOffset_ = 0;   // database time - monotonic time
  int64_t clockReadAt_ = -1;  // monotonic time of the last reading
};
