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
class RunNotices;

struct Ticket {
  std::string ticket;
  uint32_t seed = 0;
  int32_t rules = 0;
  int64_t issued = 0;  // microseconds since 1970, UTC
  int64_t expires = 0;
};

// How many of each board's best keep their recordings when old ones are
// pruned, so that they can always be watched (the API's longest page).
constexpr int kRecordingsKeptTop = 100;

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
  std::string code;             // a rejection's code
  std::string reason;           // a rejection's reason
  std::optional<int32_t> game;  // the first frame of the game it offers or ranks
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
  // The first frame of the game it offers; none: its best game that ended with a score.
  std::optional<int32_t> game;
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
  std::optional<int32_t> game;
  int attempts = 0;  // replays begun, this one included
};

// What the board's keeper may put back in the queue.
enum class Requeue : uint8_t {
  SetAside,      // runs the board failed to replay too often
  ReplayFailed,  // runs rejected as replay-failed (by boards before their faults were told apart)
};

struct RankedRun {
  int64_t rank = 0;
  int64_t id = 0;
  std::string name;
  int32_t score = 0;
  int32_t level = 0;
  int64_t verified = 0;
};

struct Ranks {
  int64_t all = 0;
  std::optional<int64_t> week;
};

struct Verdict {
  bool accepted = false;
  int32_t score = 0;
  int32_t level = 0;
  int32_t frames = 0;
  int32_t game = -1;  // the first frame of the game ranked
  std::string code;
  std::string reason;
};

struct StoreSettings {
  std::string where;        // a SQLite file, or a postgresql:// address
  int32_t rules = 0;        // the board's rules version: it replays only runs of these
  int connections = 16;     // at most this many open at once; idle ones are closed
  int timeoutSeconds = 10;  // a statement, or a connection being made, takes at most this
};

// Which runs the board's keeper lists: each field left empty matches all.
struct RunFilter {
  std::string name;  // exactly this name
  std::optional<RunState> state;
  std::optional<int64_t> sentFrom;   // sent at or after
  std::optional<int64_t> sentUntil;  // sent before
  int64_t limit = 100;
};

// A run as the keeper's listing shows it: score and level only if accepted
// (or hidden after it was), the code of a rejection.
struct ListedRun {
  int64_t id = 0;
  std::string name;
  std::string state;
  int64_t sent = 0;
  std::optional<int64_t> verified;
  std::optional<int32_t> score;
  std::optional<int32_t> level;
  std::string code;
  bool recordingKept = false;
};

// A keeper's action and why, as its log keeps it.
struct Moderation {
  std::string action;  // hide, unhide, hide-name, prune, ...
  std::string target;  // the runs' ids, the name, the days
  std::string reason;
  int64_t at = 0;        // when (the database's clock), in the log
  int64_t affected = 0;  // how many runs (or recordings) it changed, in the log
};

// How many runs an action changed (and tickets, for a pruning).
struct Pruned {
  int64_t recordings = 0;
  int64_t tickets = 0;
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

  // The run that holds this game of this ticket: pending, accepted or set
  // aside (at most one does). NotFound when none.
  StoreResult<int64_t> runOfGame(const std::string& ticket, int32_t game);
  // The board failed to replay the run (a fault of its own machine): the run
  // waits `seconds`, then any board takes it up again. NotFound when the lease
  // is no longer `owner`'s.
  StoreStatus retryRunLater(int64_t id, const std::string& owner, int seconds);
  // Past its attempts: set aside as board-error for the board's keeper.
  StoreStatus setRunAside(int64_t id, const std::string& owner);
  // For the board's keeper: puts those runs back in the queue, with their
  // attempts counted from nothing (`ids` empty: all of them). A run whose
  // game another run holds now, or that kept no recording, stays as it is.
  // The count put back.
  StoreResult<int64_t> requeueRuns(Requeue which, const std::vector<int64_t>& ids);

  // Accepted runs of `rules` verified at or after `since`, best first.
  StoreResult<std::vector<RankedRun>> ranking(int32_t rules, int64_t since, int64_t limit,
                                              int64_t offset);
  // 1 + the runs ranked above this accepted one on the ranking that begins at
  // `since` (0: all time; else a week's Monday), in a time that does not grow
  // with the rank.
  StoreResult<int64_t> rankOf(const Run& run, int64_t since);
  // Its rank on the all-time ranking and, when it was verified since `week`
  // (a Monday), on that week's: one question to the database.
  StoreResult<Ranks> ranksOf(const Run& run, int64_t week);
  // The run at `rank` and up to `count` runs either side of it, best first.
  StoreResult<std::vector<RankedRun>> around(const Run& run, int64_t since, int64_t rank,
                                             int count);

  // For the board's keeper (boardStoreModeration.cpp). Each action writes a
  // row of the moderation table, with its reason, in its own transaction.
  StoreResult<std::vector<ListedRun>> listRuns(const RunFilter& filter);
  // Takes runs off every board and the API, or puts them back as they were
  // (pending, accepted or rejected). The runs changed.
  StoreResult<int64_t> hideRuns(const std::vector<int64_t>& ids, const Moderation& why);
  StoreResult<int64_t> unhideRuns(const std::vector<int64_t>& ids, const Moderation& why);
  StoreResult<int64_t> hideName(const std::string& name, const Moderation& why);
  // Drops the recordings of decided runs sent more than `days` days ago,
  // except the `keptTop` (kRecordingsKeptTop) best of each board (all time and this week, for
  // each rules version) and hidden runs' (kept for review); with
  // `tickets`, the tickets issued that long ago too.
  StoreResult<Pruned> prune(int days, int keptTop, bool tickets, const Moderation& why);
  // A row of the keeper's log for an action another call did (requeueRuns).
  StoreStatus logModeration(const Moderation& why);
  // The keeper's log, newest first.
  StoreResult<std::vector<Moderation>> moderationLog(int64_t limit);

  // The database's clock now: read from it now and then and carried on by
  // this machine's monotonic clock in between.
  int64_t now();

  // PostgreSQL: calls `heard` (from a thread of its own) whenever any board
  // stores a run to verify, for as long as the result lives. Null on SQLite.
  std::unique_ptr<RunNotices> listenForRuns(std::function<void()> heard);

  // Calls that failed, and connections opened again after one was lost, so far.
  uint64_t errors() const { return errors_; }
  uint64_t reconnects() const;

  // Runs `work` on a connection of its own (tests, figures, the tools).
  StoreStatus withConnection(const std::function<bool(Database&, std::string*)>& work);

 private:
  struct SqliteFile;
  explicit BoardStore(const StoreSettings& settings);
  StoreResult<StoredRun> runWithDigest(const NewRun& run);
  // Another run than `id` that holds the game `id`'s ticket began on that frame.
  StoreResult<int64_t> otherRunOfGame(int64_t id, int32_t game);
  StoreStatus recordVerdict(int64_t id, const std::string& owner, const Verdict& verdict);
  StoreStatus query(const std::string& sql, const std::vector<SqlValue>& params,
                    std::vector<SqlRow>* rows);
  // `work` between BEGIN and COMMIT; rolled back when it fails.
  StoreStatus transaction(const std::function<bool(Database&, std::string*)>& work);
  // A moderation UPDATE of runs (its text up to "id IN (") on those ids,
  // logged with its reason in the same transaction; how many it changed.
  StoreResult<int64_t> moderateRuns(const std::string& update, const std::vector<int64_t>& ids,
                                    const Moderation& why);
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
