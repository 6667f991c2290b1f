#include "board/schemaMigrations.h"

#include <vector>

#include "board/rankCounts.h"
#include "board/runNotices.h"

namespace {

struct Migration {
  int version;
  // Statements without parameters, for PostgreSQL or SQLite.
  std::string (*sql)(bool postgres);
};

// Times are microseconds since 1970 in BIGINT columns; ids are random below
// 2^53, so a page's JavaScript holds them exactly. The first schema; "IF NOT
// EXISTS" adopts a database made before versions.
std::string firstSchema(bool) {
  return R"(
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
}

// The queue's order (queueShares.h): runs waiting before it keep theirs.
std::string queueKeys(bool) {
  return R"(
ALTER TABLE runs ADD COLUMN queue_key BIGINT;
UPDATE runs SET queue_key = sent WHERE state = 'pending';
CREATE INDEX IF NOT EXISTS runs_queue ON runs (state, queue_key, id);
CREATE INDEX IF NOT EXISTS runs_waiting_by_ticket ON runs (ticket, state, queue_key);
)";
}

// The rejected runs that still keep their recordings, found without a scan.
std::string keptRejections(bool) {
  return "CREATE INDEX IF NOT EXISTS runs_rejected_kept ON runs (ticket, verified) "
         "WHERE state = 'rejected' AND recording <> ''";
}

// One game, one row: a run names the game it offers by its first frame, and
// a game of a ticket is held by one run that is not rejected.
std::string oneGameOneRow(bool) {
  return R"(
ALTER TABLE runs ADD COLUMN game INTEGER;
CREATE UNIQUE INDEX IF NOT EXISTS runs_one_per_game ON runs (ticket, game)
  WHERE game IS NOT NULL AND state <> 'rejected';
)";
}

// PostgreSQL: every run that starts waiting is announced to the boards that
// listen (src/board/runNotices.h); SQLite's boards look for themselves.
std::string runNotices(bool postgres) {
  if (!postgres) return "";
  return std::string(
             "CREATE FUNCTION runs_waiting() RETURNS trigger LANGUAGE plpgsql AS $$\n"
             "BEGIN PERFORM pg_notify('") +
         kRunsChannel +
         "', ''); RETURN NULL; END $$;\n"
         "CREATE TRIGGER runs_waiting AFTER INSERT OR UPDATE OF state ON runs FOR EACH ROW "
         "WHEN (NEW.state = 'pending') EXECUTE FUNCTION runs_waiting();\n";
}

// What the board's keeper did, and why; the state a hidden run had before,
// to go back to; and the indexes the keeper's listings and the pruning of
// old recordings go by.
std::string moderationMigration(bool) {
  return R"(
ALTER TABLE runs ADD COLUMN hidden_from TEXT;
CREATE TABLE moderation (
  at BIGINT NOT NULL,
  action TEXT NOT NULL,
  target TEXT NOT NULL,
  reason TEXT NOT NULL,
  affected BIGINT NOT NULL
);
CREATE INDEX runs_by_name ON runs (name, sent);
CREATE INDEX runs_by_sent ON runs (sent);
)";
}

const Migration kMigrations[] = {
    {1, firstSchema},          // tickets and runs
    {2, rankCountsMigration},  // runs per score, for ranks
    {3, queueKeys},            // the queue's fair order
    {4, keptRejections},       // rejected runs that keep their recordings
    {5, oneGameOneRow},        // a run names its game
    {6, runNotices},           // boards woken by new runs
    {7, moderationMigration},  // hidden runs and the keeper's log
};

// Any number the board's processes agree on.
constexpr const char* kPostgresLock = "SELECT pg_advisory_xact_lock(2026122201)";

bool currentVersion(Database& db, int* version, std::string* error) {
  std::vector<SqlRow> rows;
  if (!db.query("SELECT MAX(version) FROM schema_version", {}, &rows, error)) return false;
  *version = rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
  return true;
}

bool applyUnderLock(Database& db, std::string* error) {
  if (db.postgres() && !db.script(kPostgresLock, error)) return false;
  if (!db.script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY)",
                 error)) {
    return false;
  }
  int version = 0;
  if (!currentVersion(db, &version, error)) return false;
  if (version > knownSchemaVersion()) {
    *error = "the database's schema is version " + std::to_string(version) +
             ", newer than this board knows (" + std::to_string(knownSchemaVersion()) +
             "): run a newer board on it";
    return false;
  }
  for (const Migration& m : kMigrations) {
    if (m.version <= version) continue;
    if (!db.script(m.sql(db.postgres()), error) ||
        !db.query("INSERT INTO schema_version (version) VALUES ($1)", {m.version}, nullptr,
                  error)) {
      *error = "schema migration " + std::to_string(m.version) + " failed: " + *error;
      return false;
    }
  }
  return true;
}

}  // namespace

int knownSchemaVersion() { return kMigrations[std::size(kMigrations) - 1].version; }

bool migrateSchema(Database& db, std::string* error) {
  // SQLite: the write lock comes with the transaction, waiting for another
  // board's as long as the busy timeout allows.
  if (!db.script(db.postgres() ? "BEGIN" : "BEGIN IMMEDIATE", error)) return false;
  if (!applyUnderLock(db, error)) {
    std::string ignored;
    db.script("ROLLBACK", &ignored);
    return false;
  }
  return db.script("COMMIT", error);
}
