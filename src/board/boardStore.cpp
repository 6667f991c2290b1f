/*
 * Answers the board's questions about tickets and runs with SQL that serves both SQLite and
 * PostgreSQL. The store's methods send their statements through query() or transaction(), which
 * share withConnection(): it leases a pooled connection, checks that a SQLite file is still the
 * one first opened, and turns failures into a status to retry or a final one. A run enters through
 * addRun(), is leased by claimRun() and is decided by finishRun(), which records the verdict only
 * for the owner of the lease. Accepted runs are then read by the ranking calls, which share one
 * order: higher score, earlier verification, smaller id. Times are microseconds of the database's
 * clock, put into statements as DBNOW and estimated between readings by now().
 */
#include "board/boardStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "board/boardClock.h"
#include "board/boardErrors.h"
#include "board/boardLog.h"
#include "board/connectionPool.h"
#include "board/randomSource.h"
#include "board/rankCounts.h"
#include "board/runNotices.h"
#include "board/schemaMigrations.h"

namespace {

// A null column reads as 0, and so does text that does not begin with a number. Where null means
// something else, as for `verified` and `game`, the caller tests the column first.
int64_t toInteger(const std::optional<std::string>& text) {
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

// Positive and below 2^53.
int64_t randomId() { return static_cast<int64_t>((randomWord() & ((uint64_t{1} << 53) - 1)) | 1); }

// How often the database's clock is read again for now().
constexpr int64_t kClockReading = 10LL * 1000000;

// runFrom() reads these by position, 0 for id to 12 for game, so a change of order here needs the
// same change there.
const char* const kRunColumns =
    "id, name, ticket, state, sent, verified, rules, score, level, frames, code, reason, game";

// Score and level are null in the table until a run is accepted and come out as 0 here, while
// `verified` and `game` stay empty when null.
Run runFrom(const SqlRow& row) {
  Run r;
  r.id = toInteger(row[0]);
  r.name = row[1].value_or("");
  r.ticket = row[2].value_or("");
  // A state text that runStateFrom() does not know is shown as pending instead of failing the
  // read.
  r.state = runStateFrom(row[3].value_or("")).value_or(RunState::Pending);
  r.sent = toInteger(row[4]);
  if (row[5]) r.verified = toInteger(row[5]);
  r.rules = static_cast<int32_t>(toInteger(row[6]));
  r.score = static_cast<int32_t>(toInteger(row[7]));
  r.level = static_cast<int32_t>(toInteger(row[8]));
  r.frames = static_cast<int32_t>(toInteger(row[9]));
  r.code = row[10].value_or("");
  r.reason = row[11].value_or("");
  if (row[12]) r.game = static_cast<int32_t>(toInteger(row[12]));
  return r;
}

// id, name, score, level, verified.
RankedRun entryFrom(const SqlRow& row, int64_t rank) {
  // Column 4 is the time of verification. around() passes rows with a sixth column, which is not
  // read here, and rank 0, which it fills in later.
  return RankedRun{rank,
                   toInteger(row[0]),
                   row[1].value_or(""),
                   static_cast<int32_t>(toInteger(row[2])),
                   static_cast<int32_t>(toInteger(row[3])),
                   toInteger(row[4])};
}

// Where a SQLite file is: the file the board opened, until it is deleted or
// replaced under the board.
struct FileIdentity {
  // Both numbers are needed: an inode number is unique only within its device.
  dev_t device = 0;
  ino_t inode = 0;
};

// On failure `identity` is left as it was, so the result must be tested before it is used.
bool identify(const std::string& path, FileIdentity* identity) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return false;
  *identity = FileIdentity{s.st_dev, s.st_ino};
  return true;
}

}  // namespace

// `lost` goes from false to true once and is never reset. It is atomic because threads on
// different connections test it at the same time.
struct BoardStore::SqliteFile {
  FileIdentity identity;
  std::atomic<bool> lost{false};
};

BoardStore::BoardStore(const StoreSettings& settings)
    : settings_(settings), postgres_(isPostgresAddress(settings.where)) {}

// Defined here and not in the header, because deleting through the unique_ptr members needs the
// full types of SqliteFile and ConnectionPool, which the header only declares.
BoardStore::~BoardStore() = default;

// The steps depend on each other: the first connection may create the file, the schema is migrated
// on it, the file's identity is noted, and only then does the pool take that connection over. A
// failure at any step returns null, and the half-built store is destroyed with its unique_ptr.
std::unique_ptr<BoardStore> BoardStore::open(const StoreSettings& settings, std::string* error) {
  std::unique_ptr<BoardStore> store(new BoardStore(settings));
  DatabaseOptions options;
  options.timeoutSeconds = settings.timeoutSeconds;
  std::unique_ptr<Database> first = Database::open(settings.where, error, options);
  if (first == nullptr || !migrateSchema(*first, error)) return nullptr;
  if (!store->postgres_) {
    store->file_ = std::make_unique<SqliteFile>();
    // Taken after the database was opened, since a new file has no inode before that. Later checks
    // compare against this identity.
    if (!identify(settings.where, &store->file_->identity)) {
      *error = "cannot find the database file " + settings.where + " it just opened";
      return nullptr;
    }
  }
  // Only the first connection may make the file: a later one that finds it
  // gone must fail, not start an empty board.
  options.create = false;
  if (store->file_ != nullptr) {
    BoardStore* board = store.get();  // the pool and its connections go before the store
    options.stillTheFile = [board] { return !board->fileReplaced(); };
  }
  ConnectionPool::Settings pool;
  pool.where = settings.where;
  pool.options = options;
  pool.most = settings.connections;
  store->pool_ = std::make_unique<ConnectionPool>(pool, std::move(first));
  std::vector<SqlRow> rows;
  // Read here directly, so that a store whose clock cannot be read is never handed out. A SELECT
  // without FROM gives one row, so rows[0] exists once the query is done.
  const StoreStatus clock = store->query("SELECT " + store->nowSql(), {}, &rows);
  if (!clock.done()) {
    *error = clock.error;
    return nullptr;
  }
  // With the database at 5,000,700 and the monotonic clock at 700 the offset is 5,000,000, and
  // now() adds it to later monotonic readings.
  store->clockOffset_ = toInteger(rows[0][0]) - monotonicMicroseconds();
  store->clockReadAt_ = monotonicMicroseconds();
  return store;
}

// Both forms give microseconds since 1970. statement_timestamp() is the same throughout a
// statement, so several DBNOWs in it agree, and it moves on between the statements of a
// transaction, where PostgreSQL's now() would stand still. SQLite counts in days: 2440587.5 is the
// Julian day of the epoch, so one day later gives 86,400,000,000.
std::string BoardStore::nowSql() const {
  return postgres_ ? "CAST(EXTRACT(EPOCH FROM statement_timestamp()) * 1000000 AS BIGINT)"
                   : "CAST((julianday('now') - 2440587.5) * 86400000000.0 AS INTEGER)";
}

// Only for statement text written in the code. Names, tickets and recordings travel as parameters,
// so a player's name that contains DBNOW is not altered.
std::string BoardStore::withNow(std::string sql) const {
  const std::string now = nowSql();
  // The search goes on from the start of the replacement, which ends because neither form of the
  // clock contains DBNOW itself.
  for (size_t at = sql.find("DBNOW"); at != std::string::npos; at = sql.find("DBNOW", at))
    sql.replace(at, 5, now);
  return sql;
}

// Always false on PostgreSQL, which has no file to watch. A path that can no longer be read counts
// as replaced, and the answer then stays true even if the old file is put back.
bool BoardStore::fileReplaced() {
  if (file_ == nullptr) return false;
  if (file_->lost) return true;
  FileIdentity now;
  if (identify(settings_.where, &now) && now.device == file_->identity.device &&
      now.inode == file_->identity.inode) {
    return false;
  }
  // exchange() returns the previous value, so of several threads that notice at once only one
  // writes the log line.
  if (!file_->lost.exchange(true)) {
    logError("the database file " + settings_.where +
             " was deleted or replaced while the board ran; it takes no more runs: restart it");
  }
  return true;
}

// Each call adds one to the count errors() reports, so it is called where a failure arises and not
// where one is passed on. Retry and Failed steer the callers: addRun() gives up at once on Retry,
// while finishRun() looks again on Failed.
StoreStatus BoardStore::failure(const std::string& error, bool transient) const {
  ++errors_;
  StoreStatus status;
  status.outcome = transient ? StoreOutcome::Retry : StoreOutcome::Failed;
  status.error = error;
  return status;
}

// `work` gets the leased connection for the length of the call and reports failure by returning
// false with a message. The lease is returned when this method ends, so `work` must not keep the
// reference.
StoreStatus BoardStore::withConnection(const std::function<bool(Database&, std::string*)>& work) {
  if (fileReplaced()) return failure("the database file was deleted or replaced", false);
  std::string error;
  ConnectionPool::Lease db = pool_->take(&error);
  // Getting no connection is worth a retry, unless the reason is that the file is gone, which no
  // retry mends.
  if (!db) return failure(error, !fileReplaced());
  const bool ok = work(*db, &error);
  // Checked again after: what was written to a replaced file is lost.
  if (fileReplaced()) return failure("the database file was deleted or replaced", false);
  // Asked while the lease is still held, because the answer belongs to this connection's last
  // failure and another thread's work could change it.
  if (!ok) return failure(error, db->lastFailureTransient());
  return StoreStatus{};
}

// `rows` may be null when no answer is wanted, as in forgetTickets().
StoreStatus BoardStore::query(const std::string& sql, const std::vector<SqlValue>& params,
                              std::vector<SqlRow>* rows) {
  return withConnection(
      [&](Database& db, std::string* error) { return db.query(sql, params, rows, error); });
}

StoreStatus BoardStore::transaction(const std::function<bool(Database&, std::string*)>& work) {
  return withConnection([&](Database& db, std::string* error) {
    // IMMEDIATE takes SQLite's write lock at the start. A plain BEGIN would take it at the first
    // write, and work that had already read could then fail halfway because another writer got in
    // between.
    if (!db.script(db.postgres() ? "BEGIN" : "BEGIN IMMEDIATE", error)) return false;
    // A COMMIT that fails is treated like failed work: it is rolled back and its message is the
    // one returned.
    if (work(db, error) && db.script("COMMIT", error)) return true;
    // A failed rollback (the connection lost) leaves the failure as it was.
    std::string ignored;
    db.script("ROLLBACK", &ignored);
    return false;
  });
}

// The listener is given the address and options, not the pool, so it does not hold one of the
// pool's leases while it waits.
std::unique_ptr<RunNotices> BoardStore::listenForRuns(std::function<void()> heard) {
  if (!postgres_) return nullptr;
  DatabaseOptions options;
  options.timeoutSeconds = settings_.timeoutSeconds;
  return std::make_unique<RunNotices>(settings_.where, options, std::move(heard));
}

StoreStatus BoardStore::ping() {
  std::vector<SqlRow> rows;
  return query("SELECT 1", {}, &rows);
}

// Between readings this costs no query: the monotonic clock plus the offset is the answer. A new
// reading may move the offset either way, so a later call can return a slightly smaller time than
// an earlier one.
int64_t BoardStore::now() {
  const int64_t monotonic = monotonicMicroseconds();
  {
    std::lock_guard<std::mutex> hold(clockMutex_);
    if (monotonic - clockReadAt_ < kClockReading) return monotonic + clockOffset_;
    // Set before the query and with the lock then released, so other threads go on with the old
    // offset instead of waiting for the database. If the reading fails, the old offset stays in
    // use and the next try comes a full interval later.
    clockReadAt_ = monotonic;  // one reader at a time; the others carry on
  }
  std::vector<SqlRow> rows;
  const StoreStatus read = query("SELECT " + nowSql(), {}, &rows);
  const int64_t after = monotonicMicroseconds();
  std::lock_guard<std::mutex> hold(clockMutex_);
  // The database read its clock somewhere between the two monotonic times, so their midpoint is
  // the best match. Sent at 100 and answered at 300 with 1,000, the offset is 800 and the call
  // returns 1,100.
  if (read.done() && !rows.empty()) clockOffset_ = toInteger(rows[0][0]) - (monotonic + after) / 2;
  return after + clockOffset_;
}

// Times already in `t` are ignored. RETURNING brings back the ones the database set, so the caller
// sees exactly what is stored.
StoreResult<Ticket> BoardStore::addTicket(Ticket t, int64_t life) {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query(withNow("INSERT INTO tickets (ticket, seed, rules, issued, expires) "
                    "VALUES ($1, $2, $3, DBNOW, DBNOW + $4) RETURNING issued, expires"),
            {t.ticket, static_cast<int64_t>(t.seed), t.rules, life}, &rows);
  if (!s.done()) return StoreResult<Ticket>::faultOf(s);
  if (rows.empty()) return StoreResult<Ticket>::faultOf(failure("no ticket came back", false));
  t.issued = toInteger(rows[0][0]);
  t.expires = toInteger(rows[0][1]);
  return StoreResult<Ticket>::of(t);
}

StoreStatus BoardStore::forgetTickets() {
  return query(withNow("DELETE FROM tickets WHERE expires < DBNOW - $1"), {kTicketMemory}, nullptr);
}

StoreResult<int64_t> BoardStore::dropRejectedRecordings(int64_t life, int perTicket) {
  std::vector<SqlRow> rows;
  // Rejected runs of each ticket are numbered from the latest, and those past `perTicket` lose
  // their recording whatever their age: with 3 allowed and 5 kept, numbers 4 and 5 go. The
  // numbering sits in a subquery because a window function cannot stand in WHERE. Recordings
  // already empty are left out, so the returned ids count only what was dropped now.
  const StoreStatus s = query(
      withNow("UPDATE runs SET recording = '' WHERE state = 'rejected' AND recording <> '' AND "
              "(verified < DBNOW - $1 OR id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER "
              "(PARTITION BY ticket ORDER BY verified DESC, id DESC) AS n FROM runs "
              "WHERE state = 'rejected' AND recording <> '') AS kept WHERE n > $2)) RETURNING id"),
      {life, perTicket}, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  return StoreResult<int64_t>::of(static_cast<int64_t>(rows.size()));
}

StoreResult<TicketCheck> BoardStore::checkTicket(const std::string& ticket) {
  std::vector<SqlRow> rows;
  // The one-row table on the left of the join makes a row come back even for an unknown ticket, so
  // the clock is always answered and a null t.ticket means there is none.
  const StoreStatus s = query(withNow("SELECT DBNOW, t.ticket, t.seed, t.rules, t.issued, "
                                      "t.expires FROM (SELECT 1 AS one) AS o "
                                      "LEFT JOIN tickets AS t ON t.ticket = $1"),
                              {ticket}, &rows);
  if (!s.done()) return StoreResult<TicketCheck>::faultOf(s);
  TicketCheck check;
  if (rows.empty()) return StoreResult<TicketCheck>::faultOf(failure("no clock came back", false));
  const SqlRow& row = rows[0];
  check.now = toInteger(row[0]);
  if (row[1]) {
    Ticket t;
    t.ticket = *row[1];
    // The seed is stored as a 64-bit integer, so values from 2^31 up survive the round trip to
    // uint32_t.
    t.seed = static_cast<uint32_t>(toInteger(row[2]));
    t.rules = static_cast<int32_t>(toInteger(row[3]));
    t.issued = toInteger(row[4]);
    t.expires = toInteger(row[5]);
    check.ticket = t;
  }
  return StoreResult<TicketCheck>::of(check);
}

// A run with a reject code is stored as already decided: no recording, no queue key, and
// `verified` set to its sending time. Any other goes in as pending, queued under its queueKey or,
// when that is 0, its sending time. The returned id may be that of an earlier run, either with the
// same digest or holding the same game of the ticket.
StoreResult<StoredRun> BoardStore::addRun(const NewRun& r) {
  const bool decided = !r.rejectCode.empty();
  std::vector<SqlRow> rows;
  // A clash of random ids is as unlikely as it is harmless: try another. So is
  // a run of the same game rejected between the insert and the look-up.
  StoreStatus inserted;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // ON CONFLICT DO NOTHING covers every unique index, and a conflict is then a success that
    // returns no row. Which index it was is found out by the look-ups below.
    inserted = query(
        "INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, code, "
        "reason, verified, queue_key, game) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
        "$11, $12, $13, $14) ON CONFLICT DO NOTHING RETURNING id",
        {randomId(), r.digest, r.ticket, r.name, decided ? std::string() : r.recording, r.sent,
         runStateText(decided ? RunState::Rejected : RunState::Pending), r.rules, r.frames,
         decided ? SqlValue(r.rejectCode) : SqlValue(),
         decided ? SqlValue(r.rejectReason) : SqlValue(), decided ? SqlValue(r.sent) : SqlValue(),
         decided ? SqlValue() : SqlValue(r.queueKey != 0 ? r.queueKey : r.sent),
         r.game ? SqlValue(*r.game) : SqlValue()},
        &rows);
    // A passing fault goes back to the caller at once. Other failures use up an attempt and are
    // tried again with a new id.
    if (inserted.outcome == StoreOutcome::Retry) return StoreResult<StoredRun>::faultOf(inserted);
    if (!inserted.done()) continue;
    if (!rows.empty()) return StoreResult<StoredRun>::of({toInteger(rows[0][0])});
    // The digest is there (the same run, or a clash), or the game is held.
    const StoreResult<StoredRun> same = runWithDigest(r);
    // Returns on a fault as well as on a match. Only a digest that is not there leads on to the
    // look-up by game.
    if (!same.notFound()) return same;
    if (r.game) {
      const StoreResult<int64_t> holder = runOfGame(r.ticket, *r.game);
      if (holder.fault()) return StoreResult<StoredRun>::faultOf(holder);
      if (holder.done()) return StoreResult<StoredRun>::of({holder.value});
    }
  }
  if (!inserted.done()) return StoreResult<StoredRun>::faultOf(inserted);
  // Reached when the last insert met a conflict but no run could be found to explain it. Marked
  // transient, since sending the run again may well succeed.
  return StoreResult<StoredRun>::faultOf(failure("the run could not be stored", true));
}

// A clash needs a stored recording that differs from the new one. Where the stored one is empty,
// also after dropRejectedRecordings() cleared it, the digest alone decides and the runs count as
// the same.
StoreResult<StoredRun> BoardStore::runWithDigest(const NewRun& r) {
  std::vector<SqlRow> rows;
  const StoreStatus found =
      query("SELECT id, recording FROM runs WHERE digest = $1", {r.digest}, &rows);
  if (!found.done()) return StoreResult<StoredRun>::faultOf(found);
  if (rows.empty()) return StoreResult<StoredRun>::missing();
  // A run refused as sent kept no recording to compare with.
  const std::string stored = rows[0][1].value_or("");
  return StoreResult<StoredRun>::of(
      {toInteger(rows[0][0]), !stored.empty() && stored != r.recording});
}

// Hidden runs are found too, unlike in findRecording(), so a caller that shows the result must
// look at its state.
StoreResult<Run> BoardStore::findRun(int64_t id) {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1", {id}, &rows);
  if (!s.done()) return StoreResult<Run>::faultOf(s);
  if (rows.empty()) return StoreResult<Run>::missing();
  return StoreResult<Run>::of(runFrom(rows[0]));
}

// A visible run whose recording was dropped gives an empty string, not NotFound. NotFound means
// that there is no such run or that it is hidden.
StoreResult<std::string> BoardStore::findRecording(int64_t id) {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query("SELECT recording FROM runs WHERE id = $1 AND state <> 'hidden'", {id}, &rows);
  if (!s.done()) return StoreResult<std::string>::faultOf(s);
  if (rows.empty()) return StoreResult<std::string>::missing();
  return StoreResult<std::string>::of(rows[0][0].value_or(""));
}

// Counts waiting runs of every rules version, while claimRun() takes only those of this board's
// own.
StoreResult<int64_t> BoardStore::pendingCount() {
  std::vector<SqlRow> rows;
  const StoreStatus s = query("SELECT COUNT(*) FROM runs WHERE state = 'pending'", {}, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  return StoreResult<int64_t>::of(rows.empty() ? 0 : toInteger(rows[0][0]));
}

StoreResult<int64_t> BoardStore::queueTail(const std::string& ticket) {
  std::vector<SqlRow> rows;
  const StoreStatus s = query(
      "SELECT MAX(queue_key) FROM runs WHERE ticket = $1 AND state = 'pending'", {ticket}, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  // MAX over no runs still returns one row, with a null that toInteger() makes 0.
  return StoreResult<int64_t>::of(rows.empty() ? 0 : toInteger(rows[0][0]));
}

StoreResult<QueueFigures> BoardStore::queueFigures() {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query("SELECT state, COUNT(*), MIN(sent) FROM runs GROUP BY state", {}, &rows);
  if (!s.done()) return StoreResult<QueueFigures>::faultOf(s);
  QueueFigures figures;
  for (const SqlRow& row : rows) {
    const std::string state = row[0].value_or("");
    figures.runsByState[state] = toInteger(row[1]);
    // A state text that is not recognised is counted under its own name in runsByState but not as
    // waiting, because an empty optional differs from Pending.
    if (runStateFrom(state) != RunState::Pending) continue;
    figures.waiting = toInteger(row[1]);
    // Microseconds to seconds: a run sent 90,000,000 before now() has waited 90.
    figures.oldestWaitingSeconds = static_cast<double>(now() - toInteger(row[2])) / 1e6;
  }
  return StoreResult<QueueFigures>::of(figures);
}

uint64_t BoardStore::reconnects() const { return pool_->reconnects(); }

// Choosing and leasing are one statement, so two workers cannot get the same run. A lease that ran
// out makes the run available again, which is how runs of a stopped worker come back. `attempts`
// rises with the claim and not with the verdict, so a replay that never reports still counts.
StoreResult<ClaimedRun> BoardStore::claimRun(const std::string& owner, int leaseSeconds) {
  // PostgreSQL: another process's claim in flight is skipped, not waited for.
  // SQLite has one writer at a time, so the statement alone is the claim.
  const std::string sql = withNow(
      std::string("UPDATE runs SET lease_owner = $1, lease_until = DBNOW + $2, "
                  "attempts = attempts + 1 "
                  "WHERE id = (SELECT id FROM runs WHERE state = 'pending' AND rules = $3 AND "
                  "(lease_until IS NULL OR lease_until < DBNOW) ORDER BY queue_key, id LIMIT 1") +
      (postgres_ ? " FOR UPDATE SKIP LOCKED" : "") + ") RETURNING id, recording, game, attempts");
  std::vector<SqlRow> rows;
  // Seconds are widened before they are multiplied: a lease of 3,600 s is 3,600,000,000
  // microseconds, too much for 32 bits.
  const StoreStatus s =
      query(sql, {owner, static_cast<int64_t>(leaseSeconds) * 1000000, settings_.rules}, &rows);
  if (!s.done()) return StoreResult<ClaimedRun>::faultOf(s);
  if (rows.empty()) return StoreResult<ClaimedRun>::missing();
  ClaimedRun claimed{toInteger(rows[0][0]), rows[0][1].value_or(""), std::nullopt,
                     static_cast<int>(toInteger(rows[0][3]))};
  if (rows[0][2]) claimed.game = static_cast<int32_t>(toInteger(rows[0][2]));
  return StoreResult<ClaimedRun>::of(claimed);
}

// NotFound means that the run is no longer pending or that the lease is another owner's. An
// accepted verdict is turned into a rejection when another run already holds the game.
StoreStatus BoardStore::finishRun(int64_t id, const std::string& owner, const Verdict& v) {
  if (!v.accepted) return recordVerdict(id, owner, v);
  // One game, one row: a run that named no game may rank one another run holds.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const StoreResult<int64_t> holder = otherRunOfGame(id, v.game);
    if (holder.fault()) return StoreStatus::faultOf(holder);
    if (holder.done()) {
      // Its score and level are not stored, as it is not accepted, and its `game` stays -1, so the
      // run does not claim the game the other one holds.
      Verdict same;
      same.frames = v.frames;
      same.code = errorInfo(BoardError::SameGame).code;
      same.reason = "this game is on the board already, as run " + std::to_string(holder.value);
      return recordVerdict(id, owner, same);
    }
    const StoreStatus recorded = recordVerdict(id, owner, v);
    // Failed: another board ranked the same game just now (the unique index).
    if (recorded.outcome != StoreOutcome::Failed) return recorded;
  }
  return recordVerdict(id, owner, v);
}

StoreStatus BoardStore::recordVerdict(int64_t id, const std::string& owner, const Verdict& v) {
  std::vector<SqlRow> rows;
  // The WHERE clause is the guard: a verdict that comes after another owner took the lease, or
  // after the run was decided, changes nothing. The lease's end is not tested, so a late owner
  // still succeeds if nobody took over. COALESCE keeps a game the run named when it was sent and
  // fills in the ranked one only where there was none.
  const StoreStatus s = query(
      withNow("UPDATE runs SET state = $1, score = $2, level = $3, frames = $4, code = $5, "
              "reason = $6, verified = DBNOW, lease_owner = NULL, lease_until = NULL, "
              "game = COALESCE(game, $9) "
              "WHERE id = $7 AND state = 'pending' AND lease_owner = $8 RETURNING id"),
      {runStateText(v.accepted ? RunState::Accepted : RunState::Rejected),
       v.accepted ? SqlValue(v.score) : SqlValue(), v.accepted ? SqlValue(v.level) : SqlValue(),
       v.frames, v.accepted ? SqlValue() : SqlValue(v.code),
       v.accepted ? SqlValue() : SqlValue(v.reason), id, owner,
       v.accepted && v.game >= 0 ? SqlValue(v.game) : SqlValue()},
      &rows);
  if (!s.done()) return s;
  return rows.empty() ? StoreStatus::missing() : s;
}

StoreResult<std::vector<RankedRun>> BoardStore::ranking(int32_t rules, int64_t since, int64_t limit,
                                                        int64_t offset) {
  std::vector<SqlRow> rows;
  // The ORDER BY must agree with the comparison in around() and with what runsAbove() counts, or a
  // run's rank would differ from its place in the list. With an offset of 20 the first row gets
  // rank 21.
  const StoreStatus s = query(
      "SELECT id, name, score, level, verified FROM runs WHERE rules = $1 AND "
      "state = 'accepted' AND verified >= $2 ORDER BY score DESC, verified, id LIMIT $3 OFFSET $4",
      {rules, since, limit, offset}, &rows);
  if (!s.done()) return StoreResult<std::vector<RankedRun>>::faultOf(s);
  std::vector<RankedRun> entries;
  for (size_t i = 0; i < rows.size(); ++i)
    entries.push_back(entryFrom(rows[i], offset + static_cast<int64_t>(i) + 1));
  return StoreResult<std::vector<RankedRun>>::of(std::move(entries));
}

// runsAbove() gives the SQL that counts the better runs and puts its values in `params`. With 4
// runs above, the rank is 5.
StoreResult<int64_t> BoardStore::rankOf(const Run& r, int64_t since) {
  // A week's board begins on its Monday: the counts are kept under it.
  std::vector<SqlValue> params;
  const std::string above =
      runsAbove(r.rules, since, r.score, r.verified.value_or(0), r.id, &params);
  std::vector<SqlRow> rows;
  const StoreStatus s = query("SELECT " + above, params, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  return StoreResult<int64_t>::of(1 + (rows.empty() ? 0 : toInteger(rows[0][0])));
}

StoreResult<Ranks> BoardStore::ranksOf(const Run& r, int64_t week) {
  const bool thisWeek = r.verified.value_or(0) >= week;
  std::vector<SqlValue> params;
  std::string sql =
      "SELECT " + runsAbove(r.rules, 0, r.score, r.verified.value_or(0), r.id, &params);
  // The second count adds its values to the same `params`, after those of the first. Its column
  // exists only for a run verified this week, so rows[0][1] may be read only under the same
  // condition.
  if (thisWeek)
    sql += ", " + runsAbove(r.rules, week, r.score, r.verified.value_or(0), r.id, &params);
  std::vector<SqlRow> rows;
  const StoreStatus s = query(sql, params, &rows);
  if (!s.done()) return StoreResult<Ranks>::faultOf(s);
  if (rows.empty()) return StoreResult<Ranks>::faultOf(failure("no ranks came back", false));
  Ranks ranks;
  ranks.all = 1 + toInteger(rows[0][0]);
  if (thisWeek) ranks.week = 1 + toInteger(rows[0][1]);
  return StoreResult<Ranks>::of(ranks);
}

StoreResult<std::vector<RankedRun>> BoardStore::around(const Run& r, int64_t since, int64_t rank,
                                                       int count) {
  // The nearest runs on each side, of the same score and of the others, in
  // one question: each part reads its few rows from the rank index.
  const std::string part =
      "SELECT * FROM (SELECT id, name, score, level, verified, %SIDE AS side FROM runs "
      "WHERE rules = $1 AND state = 'accepted' AND verified >= $3 AND score ";
  // Sides 0 and 1 rank above the run (same score, then higher), 2 and 3 below it (same score, then
  // lower). Each part is ordered from the nearest run outwards, so its LIMIT cuts off the far
  // ones; for the upper sides that is the board's order reversed. The strict test on time and id
  // leaves out the run itself.
  const std::string parts[] = {
      "= $2 AND verified <= $4 AND (verified < $4 OR id < $5) "
      "ORDER BY verified DESC, id DESC LIMIT $6)",
      "> $2 ORDER BY score, verified DESC, id DESC LIMIT $6)",
      "= $2 AND verified >= $4 AND (verified > $4 OR id > $5) ORDER BY verified, id LIMIT $6)",
      "< $2 ORDER BY score DESC, verified, id LIMIT $6)",
  };
  std::string sql;
  for (int side = 0; side < 4; ++side) {
    // Each part is wrapped in a named subquery so that it can have its own ORDER BY and LIMIT
    // inside the UNION. All four share the same six parameters.
    std::string head = part;
    head.replace(head.find("%SIDE"), 5, std::to_string(side));
    sql += (side == 0 ? "" : " UNION ALL ") + head + parts[side] + " AS p" + std::to_string(side);
  }
  std::vector<SqlRow> rows;
  const StoreStatus s = query(
      sql, {r.rules, r.score, since, r.verified.value_or(0), r.id, static_cast<int64_t>(count)},
      &rows);
  if (!s.done()) return StoreResult<std::vector<RankedRun>>::faultOf(s);
  std::vector<RankedRun> above;
  std::vector<RankedRun> below;
  for (const SqlRow& row : rows)
    (toInteger(row[5]) < 2 ? above : below).push_back(entryFrom(row, 0));
  // The boards' own order: the best score, then the earlier verified, then the smaller id.
  const auto better = [](const RankedRun& a, const RankedRun& b) {
    return a.score != b.score         ? a.score > b.score
           : a.verified != b.verified ? a.verified < b.verified
                                      : a.id < b.id;
  };
  // UNION ALL promises no order, and each half mixes two parts with up to `count` rows apiece, so
  // both are sorted before they are cut.
  std::sort(above.begin(), above.end(), better);
  std::sort(below.begin(), below.end(), better);
  // Best first, the nearest runs above stand at the end, so the surplus is taken from the front.
  // Below, the nearest stand first and the tail is cut.
  if (above.size() > static_cast<size_t>(count)) above.erase(above.begin(), above.end() - count);
  if (below.size() > static_cast<size_t>(count)) below.resize(static_cast<size_t>(count));
  std::vector<RankedRun> entries;
  for (size_t i = 0; i < above.size(); ++i) {
    // Ranks are counted outwards from `rank`, which must therefore belong to the same `since`. For
    // rank 10 with two runs above, they get 8 and 9, and the runs below start at 11.
    above[i].rank = rank - static_cast<int64_t>(above.size() - i);
    entries.push_back(above[i]);
  }
  entries.push_back(RankedRun{rank, r.id, r.name, r.score, r.level, r.verified.value_or(0)});
  for (size_t i = 0; i < below.size(); ++i) {
    below[i].rank = rank + static_cast<int64_t>(i) + 1;
    entries.push_back(below[i]);
  }
  return StoreResult<std::vector<RankedRun>>::of(std::move(entries));
}
