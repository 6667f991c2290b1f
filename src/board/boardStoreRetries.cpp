// The store's part in "one game, one row" and in the board's own faults:
// which run holds a game, a run tried again later or set aside, and the
// keeper's re-queue.
#include <cstdlib>

#include "board/boardErrors.h"
#include "board/boardStore.h"

namespace {

int64_t integerOf(const SqlRow& row) {
  return std::strtoll(row[0].value_or("0").c_str(), nullptr, 10);
}

// The states that hold a game: every one but a rejection.
constexpr const char* kHoldsGame = "state <> 'rejected'";

}  // namespace

StoreResult<int64_t> BoardStore::runOfGame(const std::string& ticket, int32_t game) {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query(std::string("SELECT id FROM runs WHERE ticket = $1 AND game = $2 AND ") + kHoldsGame,
            {ticket, game}, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  if (rows.empty()) return StoreResult<int64_t>::missing();
  return StoreResult<int64_t>::of(integerOf(rows[0]));
}

StoreResult<int64_t> BoardStore::otherRunOfGame(int64_t id, int32_t game) {
  std::vector<SqlRow> rows;
  const StoreStatus s =
      query(std::string("SELECT o.id FROM runs AS r JOIN runs AS o ON o.ticket = r.ticket "
                        "WHERE r.id = $1 AND o.game = $2 AND o.id <> $1 AND o.") +
                kHoldsGame,
            {id, game}, &rows);
  if (!s.done()) return StoreResult<int64_t>::faultOf(s);
  if (rows.empty()) return StoreResult<int64_t>::missing();
  return StoreResult<int64_t>::of(integerOf(rows[0]));
}

StoreStatus BoardStore::retryRunLater(int64_t id, const std::string& owner, int seconds) {
  std::vector<SqlRow> rows;
  // The lease becomes a wait no board holds: any board may take the run once it is over.
  const StoreStatus s =
      query(withNow("UPDATE runs SET lease_owner = NULL, lease_until = DBNOW + $3 "
                    "WHERE id = $1 AND state = 'pending' AND lease_owner = $2 RETURNING id"),
            {id, owner, static_cast<int64_t>(seconds) * 1000000}, &rows);
  if (!s.done()) return s;
  return rows.empty() ? StoreStatus::missing() : s;
}

StoreStatus BoardStore::setRunAside(int64_t id, const std::string& owner) {
  std::vector<SqlRow> rows;
  const BoardErrorInfo& info = errorInfo(BoardError::BoardFault);
  const StoreStatus s =
      query(withNow("UPDATE runs SET state = $3, code = $4, reason = $5, verified = DBNOW, "
                    "lease_owner = NULL, lease_until = NULL "
                    "WHERE id = $1 AND state = 'pending' AND lease_owner = $2 RETURNING id"),
            {id, owner, runStateText(RunState::SetAside), info.code, info.reason}, &rows);
  if (!s.done()) return s;
  return rows.empty() ? StoreStatus::missing() : s;
}

StoreResult<int64_t> BoardStore::requeueRuns(Requeue which, const std::vector<int64_t>& ids) {
  const std::string kind = which == Requeue::SetAside
                               ? std::string("state = '") + runStateText(RunState::SetAside) + "'"
                               : std::string("state = 'rejected' AND code = '") +
                                     errorInfo(BoardError::ReplayFailed).code + "'";
  std::vector<SqlRow> rows;
  std::vector<int64_t> chosen = ids;
  if (chosen.empty()) {
    const StoreStatus listed = query("SELECT id FROM runs WHERE " + kind, {}, &rows);
    if (!listed.done()) return StoreResult<int64_t>::faultOf(listed);
    for (const SqlRow& row : rows) chosen.push_back(integerOf(row));
  }
  // One at a time: two rejected copies of one game cannot both come back.
  int64_t requeued = 0;
  for (const int64_t id : chosen) {
    const StoreStatus s = query(
        "UPDATE runs SET state = 'pending', code = NULL, reason = NULL, verified = NULL, "
        "score = NULL, level = NULL, lease_owner = NULL, lease_until = NULL, attempts = 0, "
        "queue_key = sent "
        "WHERE id = $1 AND " +
            kind +
            " AND recording <> '' AND (game IS NULL OR NOT EXISTS "
            "(SELECT 1 FROM runs AS o WHERE o.ticket = runs.ticket AND o.game = runs.game AND "
            "o.id <> runs.id AND o." +
            kHoldsGame + ")) RETURNING id",
        {id}, &rows);
    if (!s.done()) return StoreResult<int64_t>::faultOf(s);
    requeued += static_cast<int64_t>(rows.size());
  }
  return StoreResult<int64_t>::of(requeued);
}
