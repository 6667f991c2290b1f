// The board's keeper's side of the store: listing runs, hiding them, and
// pruning what is kept. Every action and its reason go into the moderation
// table in the same transaction as the change, so the log never misses one.
#include <cstdlib>

#include "board/boardClock.h"
#include "board/boardStore.h"

namespace {

// A null column reads as 0, and so does text that does not begin with a number.
int64_t integerOf(const std::optional<std::string>& text) {
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

// Null stays absent here instead of turning into 0, so a run without a score can be told from one
// that scored 0.
std::optional<int32_t> smallIntegerOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return static_cast<int32_t>(integerOf(text));
}

// "$first, $first+1, ..." for `count` parameters.
std::string placeholders(size_t first, size_t count) {
  // For example, first 2 and count 3 give "$2, $3, $4"; a count of 0 gives an empty list.
  std::string list;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += ", ";
    list += "$" + std::to_string(first + i);
  }
  return list;
}

std::vector<SqlValue> valuesOf(const std::vector<int64_t>& ids) {
  return std::vector<SqlValue>(ids.begin(), ids.end());
}

// The action's row in the moderation table, in the transaction of its change.
bool logged(Database& db, const std::string& now, const Moderation& why, int64_t affected,
            std::string* error) {
  // The time is spliced into the statement as SQL text, while the other values are bound. It must
  // therefore come from the code itself: nowSql() in most callers, a plain number in prune().
  return db.query("INSERT INTO moderation (at, action, target, reason, affected) VALUES (" + now +
                      ", $1, $2, $3, $4)",
                  {why.action, why.target, why.reason, affected}, nullptr, error);
}

}  // namespace

StoreResult<std::vector<ListedRun>> BoardStore::listRuns(const RunFilter& filter) {
  // The condition that is always true lets every filter below begin with AND, whichever of them
  // comes first.
  std::string sql =
      "SELECT id, name, state, sent, verified, score, level, code, recording <> '' FROM runs "
      "WHERE 1 = 1";
  std::vector<SqlValue> params;
  // The value is pushed before its number is written, so the size of the list is its placeholder.
  // With only a name and sentFrom set, the text gains "name = $1" and "sent >= $2", and the limit
  // becomes $3. The condition goes in unescaped, so pass literals only.
  const auto where = [&](const char* condition, SqlValue value) {
    params.push_back(std::move(value));
    sql += std::string(" AND ") + condition + " $" + std::to_string(params.size());
  };
  if (!filter.name.empty()) where("name =", filter.name);
  if (filter.state) where("state =", runStateText(*filter.state));
  // The range includes its start and excludes its end, so neighbouring ranges share no run.
  if (filter.sentFrom) where("sent >=", *filter.sentFrom);
  if (filter.sentUntil) where("sent <", *filter.sentUntil);
  params.push_back(filter.limit);
  // The id settles the order of runs sent at the same moment, so that a limited list is
  // repeatable.
  sql += " ORDER BY sent DESC, id LIMIT $" + std::to_string(params.size());
  std::vector<SqlRow> rows;
  const StoreStatus s = query(sql, params, &rows);
  if (!s.done()) return StoreResult<std::vector<ListedRun>>::faultOf(s);
  std::vector<ListedRun> runs;
  for (const SqlRow& row : rows) {
    ListedRun r;
    r.id = integerOf(row[0]);
    r.name = row[1].value_or("");
    r.state = row[2].value_or("");
    r.sent = integerOf(row[3]);
    // Left unset when null, so a run not yet verified does not show a time of 0.
    if (row[4]) r.verified = integerOf(row[4]);
    r.score = smallIntegerOf(row[5]);
    r.level = smallIntegerOf(row[6]);
    r.code = row[7].value_or("");
    // SQLite answers 1, PostgreSQL t.
    r.recordingKept = row[8].value_or("0") == "1" || row[8].value_or("") == "t";
    runs.push_back(std::move(r));
  }
  return StoreResult<std::vector<ListedRun>>::of(std::move(runs));
}

// Completes and runs an update over the given ids, then logs it in the same transaction. The
// update text must end inside an open "IN (" and use no parameters of its own, since the ids are
// numbered from $1: ids 7 and 9 end it with "$1, $2) RETURNING id".
StoreResult<int64_t> BoardStore::moderateRuns(const std::string& update,
                                              const std::vector<int64_t>& ids,
                                              const Moderation& why) {
  int64_t changed = 0;
  const std::string now = nowSql();
  const StoreStatus s = transaction([&](Database& db, std::string* error) {
    std::vector<SqlRow> rows;
    if (!db.query(update + placeholders(1, ids.size()) + ") RETURNING id", valuesOf(ids), &rows,
                  error)) {
      return false;
    }
    // Counts the rows really changed, not the ids asked for: an id that is unknown or already in
    // the wanted state returns no row.
    changed = static_cast<int64_t>(rows.size());
    return logged(db, now, why, changed, error);
  });
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  return StoreResult<int64_t>::of(changed);
}

// The earlier state moves to hidden_from for unhideRuns() to restore; SQL reads the old row for
// both assignments. Without the test on state, hiding a run twice would overwrite that memory with
// 'hidden'.
StoreResult<int64_t> BoardStore::hideRuns(const std::vector<int64_t>& ids, const Moderation& why) {
  // A replay in flight finds its lease gone and records nothing.
  return moderateRuns(
      "UPDATE runs SET hidden_from = state, state = 'hidden', lease_owner = NULL, "
      "lease_until = NULL WHERE state <> 'hidden' AND id IN (",
      ids, why);
}

StoreResult<int64_t> BoardStore::unhideRuns(const std::vector<int64_t>& ids,
                                            const Moderation& why) {
  // A hidden run with no remembered state goes back to 'pending'.
  return moderateRuns(
      "UPDATE runs SET state = COALESCE(hidden_from, 'pending'), hidden_from = NULL "
      "WHERE state = 'hidden' AND id IN (",
      ids, why);
}

StoreResult<int64_t> BoardStore::hideName(const std::string& name, const Moderation& why) {
  int64_t changed = 0;
  const std::string now = nowSql();
  const StoreStatus s = transaction([&](Database& db, std::string* error) {
    std::vector<SqlRow> rows;
    // The same change as hideRuns(), chosen by name and so covering every run of that name not
    // hidden yet. A name that matches nothing is still logged, with 0 affected.
    if (!db.query("UPDATE runs SET hidden_from = state, state = 'hidden', lease_owner = NULL, "
                  "lease_until = NULL WHERE name = $1 AND state <> 'hidden' RETURNING id",
                  {name}, &rows, error)) {
      return false;
    }
    changed = static_cast<int64_t>(rows.size());
    return logged(db, now, why, changed, error);
  });
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  return StoreResult<int64_t>::of(changed);
}

// First collects the ids of the top runs, then in one transaction empties older recordings,
// deletes old tickets if asked, and logs the action. The rows of the runs stay; only their
// recordings go.
StoreResult<Pruned> BoardStore::prune(int days, int keptTop, bool tickets, const Moderation& why) {
  const int64_t now = this->now();
  // Times are in microseconds. The cast comes first because 30 days are already 2,592,000,000,000,
  // far beyond 32 bits.
  const int64_t before = now - static_cast<int64_t>(days) * 86400 * 1000000;
  // The best of each board keep theirs, so that they can always be watched.
  std::vector<SqlRow> versions;
  const StoreStatus listed =
      query("SELECT DISTINCT rules FROM runs WHERE state = 'accepted'", {}, &versions);
  if (!listed.done()) return StoreResult<Pruned>::faultOf(listed);
  std::vector<int64_t> kept;
  for (const SqlRow& version : versions) {
    // Each rules version has two boards to protect: all time, from 0, and the current week.
    for (const int64_t since : {int64_t{0}, weekStart(now)}) {
      std::vector<SqlRow> rows;
      // On equal scores the run verified earlier ranks higher, then the lower id.
      const StoreStatus s = query(
          "SELECT id FROM runs WHERE rules = $1 AND state = 'accepted' AND verified >= $2 "
          "ORDER BY score DESC, verified, id LIMIT $3",
          {integerOf(version[0]), since, static_cast<int64_t>(keptTop)}, &rows);
      if (!s.done()) return StoreResult<Pruned>::faultOf(s);
      // A run on both boards is listed twice, which does no harm in NOT IN.
      for (const SqlRow& row : rows) kept.push_back(integerOf(row[0]));
    }
  }
  Pruned pruned;
  const std::string nowText = std::to_string(now);
  const StoreStatus s = transaction([&](Database& db, std::string* error) {
    // The cutoff is $1, so the kept ids start at $2, matching the placeholders below.
    std::vector<SqlValue> params{before};
    params.insert(params.end(), kept.begin(), kept.end());
    // Runs in other states, such as 'pending' or 'hidden', keep their recordings however old they
    // are.
    std::string sql =
        "UPDATE runs SET recording = '' WHERE sent < $1 AND recording <> '' AND state IN "
        "('accepted', 'rejected')";
    // Left out when nothing is kept, as PostgreSQL rejects an empty NOT IN list.
    if (!kept.empty()) sql += " AND id NOT IN (" + placeholders(2, kept.size()) + ")";
    std::vector<SqlRow> rows;
    if (!db.query(sql + " RETURNING id", params, &rows, error)) return false;
    pruned.recordings = static_cast<int64_t>(rows.size());
    if (tickets) {
      rows.clear();
      if (!db.query("DELETE FROM tickets WHERE issued < $1 RETURNING ticket", {before}, &rows,
                    error)) {
        return false;
      }
      pruned.tickets = static_cast<int64_t>(rows.size());
    }
    // The logged count is that of recordings; the count of tickets reaches the caller only through
    // the result.
    return logged(db, nowText, why, pruned.recordings, error);
  });
  if (!s.done()) return StoreResult<Pruned>::faultOf(s);
  return StoreResult<Pruned>::of(pruned);
}

// Logs an action that changes no run here, with the count the caller supplies in `why`.
StoreStatus BoardStore::logModeration(const Moderation& why) {
  const std::string now = nowSql();
  return transaction(
      [&](Database& db, std::string* error) { return logged(db, now, why, why.affected, error); });
}

StoreResult<std::vector<Moderation>> BoardStore::moderationLog(int64_t limit) {
  std::vector<SqlRow> rows;
  // The columns are selected in the order in which Moderation is filled below; change both
  // together.
  const StoreStatus s =
      query("SELECT action, target, reason, at, affected FROM moderation ORDER BY at DESC LIMIT $1",
            {limit}, &rows);
  if (!s.done()) return StoreResult<std::vector<Moderation>>::faultOf(s);
  std::vector<Moderation> log;
  for (const SqlRow& row : rows) {
    log.push_back(Moderation{row[0].value_or(""), row[1].value_or(""), row[2].value_or(""),
                             integerOf(row[3]), integerOf(row[4])});
  }
  return StoreResult<std::vector<Moderation>>::of(std::move(log));
}
