/*
 * Keeps tickets and runs through SQL that both databases accept, on one lazily opened connection
 * per thread. A run is inserted as pending, or as rejected if it was refused beforehand; claimRun
 * leases a pending one to an owner, and finishRun turns it into accepted or rejected. Its state
 * stays pending during the lease, so a run whose owner vanishes can be claimed again. board and
 * rankOf read the accepted runs and must agree on their order. start has to come first, since it
 * sets the address the connections use.
 */
#include "board/boardStore.h"

#include "board/randomSource.h"

#include <cstdlib>
#include <memory>

namespace {

// Shared by all threads without a lock, so start must have set it before other threads use the
// store.
std::string databaseAddress;

// Times are microseconds since 1970 in BIGINT columns; ids are random below
// 2^53, so a page's JavaScript holds them exactly.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS tickets (
  ticket TEXT PRIMARY KEY,
  seed BIGINT NOT NULL,
  rules INTEGER NOT NULL,
  issued BIGINT NOT NULL,
  expires BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
  id BIGINT PRIMARY KEY,
  digest TEXT NOT NULL UNIQUE,
  ticket TEXT NOT NULL,
  name TEXT NOT NULL,
  recording TEXT NOT NULL,
  sent BIGINT NOT NULL,
  state TEXT NOT NULL,
  rules INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  score INTEGER,
  level INTEGER,
  code TEXT,
  reason TEXT,
  verified BIGINT,
  lease_owner TEXT,
  lease_until BIGINT,
  attempts INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS runs_by_rank ON runs (rules, state, score DESC, verified, id);
CREATE INDEX IF NOT EXISTS runs_waiting ON runs (state, sent, id);
)";

// Opens the calling thread's connection on first use, and again if the address has changed or the
// last attempt failed. The thread owns it: callers must not delete the pointer or hand it to
// another thread.
Database* threadConnection(std::string* error) {
  thread_local std::unique_ptr<Database> connection;
  thread_local std::string openedFor;
  if (connection == nullptr || openedFor != databaseAddress) {
    connection = Database::open(databaseAddress, error);
    openedFor = databaseAddress;
  }
  return connection.get();
}

// NULL reads as 0, so where the difference matters the caller tests the column first, as runFrom
// does for verified.
int64_t toInteger(const std::optional<std::string>& text) {
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

bool run(const std::string& sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows,
         std::string* error) {
  Database* db = threadConnection(error);
  return db != nullptr && db->query(sql, params, rows, error);
}

// Positive and below 2^53.
int64_t randomId() { return static_cast<int64_t>((randomWord() & ((uint64_t{1} << 53) - 1)) | 1); }

// A name that is neither of these two, or a missing one, counts as pending.
RunState stateOf(const std::string& name) {
  return name == "accepted"   ? RunState::Accepted
         : name == "rejected" ? RunState::Rejected
                              : RunState::Pending;
}

// runFrom reads these by position, so a change of order here must be made there too.
const char* const kRunColumns =
    "id, name, ticket, state, sent, verified, rules, score, level, frames, code, reason";

Run runFrom(const SqlRow& row) {
  Run r;
  r.id = toInteger(row[0]);
  r.name = row[1].value_or("");
  r.ticket = row[2].value_or("");
  r.state = stateOf(row[3].value_or(""));
  r.sent = toInteger(row[4]);
  if (row[5]) r.verified = toInteger(row[5]);
  r.rules = static_cast<int32_t>(toInteger(row[6]));
  r.score = static_cast<int32_t>(toInteger(row[7]));
  r.level = static_cast<int32_t>(toInteger(row[8]));
  r.frames = static_cast<int32_t>(toInteger(row[9]));
  r.code = row[10].value_or("");
  r.reason = row[11].value_or("");
  return r;
}

}  // namespace

bool BoardStore::start(const std::string& where, std::string* error) {
  databaseAddress = where;
  Database* db = threadConnection(error);
  // IF NOT EXISTS lets each start run the whole schema again. It leaves existing tables as they
  // are, so a column added to kSchema doesn't reach a database made earlier.
  return db != nullptr && db->script(kSchema, error);
}

Database* BoardStore::connection(std::string* error) { return threadConnection(error); }

bool BoardStore::addTicket(const Ticket& t, std::string* error) {
  return run(
      "INSERT INTO tickets (ticket, seed, rules, issued, expires) VALUES ($1, $2, $3, $4, $5)",
      {t.ticket, static_cast<int64_t>(t.seed), t.rules, t.issued, t.expires}, nullptr, error);
}

bool BoardStore::forgetTickets(int64_t before, std::string* error) {
  return run("DELETE FROM tickets WHERE expires < $1", {before}, nullptr, error);
}

bool BoardStore::findTicket(const std::string& ticket, std::optional<Ticket>* found,
                            std::string* error) {
  std::vector<SqlRow> rows;
  if (!run("SELECT ticket, seed, rules, issued, expires FROM tickets WHERE ticket = $1", {ticket},
           &rows, error)) {
    return false;
  }
  found->reset();
  // A ticket that isn't there is still a success, with *found empty; false is kept for database
  // failures. findRun, findRecording and claimRun answer the same way.
  if (rows.empty()) return true;
  Ticket t;
  t.ticket = rows[0][0].value_or("");
  t.seed = static_cast<uint32_t>(toInteger(rows[0][1]));
  t.rules = static_cast<int32_t>(toInteger(rows[0][2]));
  t.issued = toInteger(rows[0][3]);
  t.expires = toInteger(rows[0][4]);
  *found = t;
  return true;
}

// Lets the unique digest decide whether the run is new. A returned row means it was stored;
// success without a row means the digest is taken, and the stored run's id is looked up instead; a
// failed insert, as when the random id is taken, is tried again with a new id, three times at
// most.
bool BoardStore::addRun(const NewRun& r, int64_t* id, bool* collision, std::string* error) {
  *collision = false;
  const bool decided = !r.rejectCode.empty();
  std::vector<SqlRow> rows;
  // A clash of random ids is as unlikely as it is harmless: try another.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int64_t candidate = randomId();
    // Kept apart from *error so that a failure mended by the next attempt leaves no message
    // behind.
    std::string insertError;
    const bool inserted = run(
        "INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, code, "
        "reason, verified) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) "
        "ON CONFLICT (digest) DO NOTHING RETURNING id",
        {candidate, r.digest, r.ticket, r.name, decided ? std::string() : r.recording, r.sent,
         decided ? "rejected" : "pending", r.rules, r.frames,
         decided ? SqlValue(r.rejectCode) : SqlValue(),
         decided ? SqlValue(r.rejectReason) : SqlValue(), decided ? SqlValue(r.sent) : SqlValue()},
        &rows, &insertError);
    if (inserted && !rows.empty()) {
      *id = toInteger(rows[0][0]);
      return true;
    }
    if (inserted) break;  // the digest is there: the same run, or a clash
    *error = insertError;
  }
  if (!run("SELECT id, recording FROM runs WHERE digest = $1", {r.digest}, &rows, error))
    return false;
  // No insert went through and no run has this digest, so the last insert's failure is what the
  // caller is told.
  if (rows.empty()) return false;
  *id = toInteger(rows[0][0]);
  // A run refused as sent kept no recording to compare with.
  const std::string stored = rows[0][1].value_or("");
  *collision = !stored.empty() && stored != r.recording;
  return true;
}

bool BoardStore::findRun(int64_t id, std::optional<Run>* found, std::string* error) {
  std::vector<SqlRow> rows;
  if (!run(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1", {id}, &rows, error))
    return false;
  found->reset();
  if (!rows.empty()) *found = runFrom(rows[0]);
  return true;
}

bool BoardStore::findRecording(int64_t id, std::optional<std::string>* recording,
                               std::string* error) {
  std::vector<SqlRow> rows;
  if (!run("SELECT recording FROM runs WHERE id = $1", {id}, &rows, error)) return false;
  recording->reset();
  // A run refused on arrival gives an empty string here, while an unknown id leaves *recording
  // without a value.
  if (!rows.empty()) *recording = rows[0][0].value_or("");
  return true;
}

bool BoardStore::pendingCount(int64_t* count, std::string* error) {
  std::vector<SqlRow> rows;
  // Runs being replayed count as well, since a lease doesn't change the state.
  if (!run("SELECT COUNT(*) FROM runs WHERE state = 'pending'", {}, &rows, error)) return false;
  *count = rows.empty() ? 0 : toInteger(rows[0][0]);
  return true;
}

// Choosing the run and leasing it are one statement, so two workers can't both take it. A lease
// until 100 is still held at now = 100 and free at 101. attempts goes up with each claim,
// including one that takes over a lease that ran out.
bool BoardStore::claimRun(const std::string& owner, int64_t now, int64_t leaseUntil,
                          std::optional<ClaimedRun>* claimed, std::string* error) {
  Database* db = threadConnection(error);
  if (db == nullptr) return false;
  // PostgreSQL: another process's claim in flight is skipped, not waited for.
  // SQLite has one writer at a time, so the statement alone is the claim.
  const std::string sql =
      std::string(
          "UPDATE runs SET lease_owner = $1, lease_until = $2, attempts = attempts + 1 "
          "WHERE id = (SELECT id FROM runs WHERE state = 'pending' AND "
          "(lease_until IS NULL OR lease_until < $3) ORDER BY sent, id LIMIT 1") +
      (db->postgres() ? " FOR UPDATE SKIP LOCKED" : "") + ") RETURNING id, recording";
  std::vector<SqlRow> rows;
  if (!db->query(sql, {owner, leaseUntil, now}, &rows, error)) return false;
  claimed->reset();
  if (!rows.empty()) *claimed = ClaimedRun{toInteger(rows[0][0]), rows[0][1].value_or("")};
  return true;
}

bool BoardStore::finishRun(int64_t id, const std::string& owner, const Verdict& v, int64_t now,
                           bool* recorded, std::string* error) {
  std::vector<SqlRow> rows;
  // The WHERE clause drops a verdict that comes too late: once another owner has claimed the run,
  // or a verdict is in, no row matches and *recorded is false. The lease's end isn't tested, so a
  // slow owner still counts if nobody took the run over. This needs owner names that differ
  // between workers.
  const bool ok = run(
      "UPDATE runs SET state = $1, score = $2, level = $3, frames = $4, code = $5, reason = $6, "
      "verified = $7, lease_owner = NULL, lease_until = NULL "
      "WHERE id = $8 AND state = 'pending' AND lease_owner = $9 RETURNING id",
      {v.accepted ? "accepted" : "rejected", v.accepted ? SqlValue(v.score) : SqlValue(),
       v.accepted ? SqlValue(v.level) : SqlValue(), v.frames,
       v.accepted ? SqlValue() : SqlValue(v.code), v.accepted ? SqlValue() : SqlValue(v.reason),
       now, id, owner},
      &rows, error);
  *recorded = ok && !rows.empty();
  return ok;
}

bool BoardStore::board(int32_t rules, int64_t since, int64_t limit, int64_t offset,
                       std::vector<BoardEntry>* entries, std::string* error) {
  std::vector<SqlRow> rows;
  if (!run("SELECT id, name, score, level, verified FROM runs WHERE rules = $1 AND state = "
           "'accepted' "
           "AND verified >= $2 ORDER BY score DESC, verified, id LIMIT $3 OFFSET $4",
           {rules, since, limit, offset}, &rows, error)) {
    return false;
  }
  entries->clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const SqlRow& row = rows[i];
    // Ranks go on across pages: with offset 20, the third row (i = 2) has rank 23.
    entries->push_back(BoardEntry{offset + static_cast<int64_t>(i) + 1, toInteger(row[0]),
                                  row[1].value_or(""), static_cast<int32_t>(toInteger(row[2])),
                                  static_cast<int32_t>(toInteger(row[3])), toInteger(row[4])});
  }
  return true;
}

// Counts the accepted runs that board would list before this one: higher score, then earlier
// verdict, then smaller id. For a score of 500 verified at 40, others with 700, 500 at 30 and 500
// at 50 give a count of 2 and so rank 3. A change to this order must be made in board as well.
bool BoardStore::rankOf(const Run& r, int64_t since, int64_t* rank, std::string* error) {
  std::vector<SqlRow> rows;
  const int64_t verified = r.verified.value_or(0);
  if (!run("SELECT COUNT(*) FROM runs WHERE rules = $1 AND state = 'accepted' AND verified >= $2 "
           "AND "
           "(score > $3 OR (score = $3 AND (verified < $4 OR (verified = $4 AND id < $5))))",
           {r.rules, since, r.score, verified, r.id}, &rows, error)) {
    return false;
  }
  *rank = 1 + (rows.empty() ? 0 : toInteger(rows[0][0]));
  return true;
}
