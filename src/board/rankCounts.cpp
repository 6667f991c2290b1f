/*
 * Builds SQL text and runs none of it: a migration with the counts table, its triggers and a first
 * fill, and an expression that sums those counts. The triggers, the fill and the reader must split
 * scores alike, which they do by sharing kSpanBits and kWidths; with other values, buckets already
 * stored would be read wrongly.
 */
#include "board/rankCounts.h"

namespace {

constexpr int kSpanBits = 5;  // each width sums 32 of the one below
constexpr int kWidths = 3;    // 1, 32 and 1024 scores: 32,768 in 32 top spans

// The Monday 00:00 UTC of a verified time, in SQL both databases read alike
// (times are positive, so / is whole division).
std::string weekOf(const std::string& verified) {
  // Day 0 was a Thursday, so adding 3 gives a Monday remainder 0. Day 4, a Monday, has 7 % 7 = 0
  // and stays; day 10, the Sunday after it, has 13 % 7 = 6 and goes back to 4.
  const std::string day = "(" + verified + " / 86400000000)";
  return "((" + day + " - (" + day + " + 3) % 7) * 86400000000)";
}

// Adds `delta` to the six counts of one run: two boards, three widths.
std::string countStatement(const std::string& row, const char* delta) {
  std::string values;
  // Week 0 is the all-time board. No real week begins at 0, a Thursday, so the six keys differ;
  // PostgreSQL refuses an upsert that meets one row twice.
  for (const std::string& week : {std::string("0"), weekOf(row + ".verified")}) {
    for (int width = 0; width < kWidths; ++width) {
      if (!values.empty()) values += ", ";
      // A score of 1500 falls in buckets 1500, 46 and 1.
      values += "(" + row + ".rules, " + week + ", " + std::to_string(width) + ", " + row +
                ".score >> " + std::to_string(kSpanBits * width) + ", " + delta + ")";
    }
  }
  // The conflict branch adds, so a delta of -1 lowers the row. A row that reaches 0 stays and adds
  // nothing to a sum.
  return "INSERT INTO rank_counts (rules, week, width, bucket, runs) VALUES " + values +
         " ON CONFLICT (rules, week, width, bucket) DO UPDATE SET runs = rank_counts.runs + "
         "excluded.runs";
}

const char* const kCountsTable = R"(
CREATE TABLE rank_counts (
  rules INTEGER NOT NULL,
  week BIGINT NOT NULL,
  width INTEGER NOT NULL,
  bucket INTEGER NOT NULL,
  runs BIGINT NOT NULL,
  PRIMARY KEY (rules, week, width, bucket)
);
)";

std::string sqliteTriggers() {
  // An update that keeps a run accepted fires both the leave and the enter trigger: -1 under the
  // old values, +1 under the new. As both only add, their order does not matter.
  const std::string changes = " AFTER UPDATE OF state, score, verified, rules ON runs ";
  return "CREATE TRIGGER runs_counted_insert AFTER INSERT ON runs WHEN NEW.state = 'accepted' "
         "BEGIN " +
         countStatement("NEW", "1") +
         "; END;\n"
         "CREATE TRIGGER runs_counted_delete AFTER DELETE ON runs WHEN OLD.state = 'accepted' "
         "BEGIN " +
         countStatement("OLD", "-1") +
         "; END;\n"
         "CREATE TRIGGER runs_counted_leave" +
         changes +
         "WHEN OLD.state = 'accepted' "
         "BEGIN " +
         countStatement("OLD", "-1") +
         "; END;\n"
         "CREATE TRIGGER runs_counted_enter" +
         changes +
         "WHEN NEW.state = 'accepted' "
         "BEGIN " +
         countStatement("NEW", "1") + "; END;\n";
}

std::string postgresTriggers() {
  // One function does the work of SQLite's four triggers, taking off an accepted OLD and putting
  // on an accepted NEW. PostgreSQL ignores what an AFTER row trigger returns, hence the NULL.
  return "CREATE FUNCTION runs_counted() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n"
         "  IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.state = 'accepted' THEN\n    " +
         countStatement("OLD", "-1") +
         ";\n  END IF;\n"
         "  IF TG_OP IN ('UPDATE', 'INSERT') AND NEW.state = 'accepted' THEN\n    " +
         countStatement("NEW", "1") +
         ";\n  END IF;\n  RETURN NULL;\nEND $$;\n"
         "CREATE TRIGGER runs_counted AFTER INSERT OR DELETE OR UPDATE OF state, score, "
         "verified, rules ON runs FOR EACH ROW EXECUTE FUNCTION runs_counted();\n";
}

// The counts made from the runs as they are.
std::string rankCountsRebuild() {
  // Emptied first, as the inserts below have no conflict clause and would fail on keys already
  // there.
  std::string sql = "DELETE FROM rank_counts;\n";
  for (const std::string& week : {std::string("0"), weekOf("verified")}) {
    for (int width = 0; width < kWidths; ++width) {
      const std::string bucket = "score >> " + std::to_string(kSpanBits * width);
      // The week is left out of GROUP BY when it is the constant 0: a bare integer there is read
      // as a column position, and there is no position 0.
      sql += "INSERT INTO rank_counts (rules, week, width, bucket, runs) SELECT rules, " + week +
             ", " + std::to_string(width) + ", " + bucket +
             ", COUNT(*) FROM runs WHERE state = 'accepted' GROUP BY rules, " +
             (week == "0" ? "" : week + ", ") + bucket + ";\n";
    }
  }
  return sql;
}

}  // namespace

std::string rankCountsMigration(bool postgres) {
  return kCountsTable + (postgres ? postgresTriggers() : sqliteTriggers()) + rankCountsRebuild();
}

std::string runsAbove(int32_t rules, int64_t week, int32_t score, int64_t verified, int64_t id,
                      std::vector<SqlValue>* params) {
  // Returns the number of the value it has just pushed, so text and values agree in whatever order
  // the operands of one + expression are evaluated.
  const auto next = [params](SqlValue value) {
    params->push_back(std::move(value));
    return "$" + std::to_string(params->size());
  };
  const std::string rulesParam = next(rules);
  const std::string weekParam = next(week);
  // Per width, the buckets above the run's own and still inside the span of
  // the width above (the top width: all of them).
  std::string sql = "(";
  // For a score of 1500, width 0 takes buckets 1501 to 1503, width 1 takes 47 to 63 (scores 1504
  // to 2047), and width 2 takes all above 1 (2048 and up). The ranges meet without overlapping, so
  // no score is counted twice.
  for (int width = 0; width < kWidths; ++width) {
    const int64_t own = score >> (kSpanBits * width);
    const bool top = width == kWidths - 1;
    const int64_t spanEnd = ((own >> kSpanBits) + 1) << kSpanBits;
    sql += "(SELECT COALESCE(SUM(runs), 0) FROM rank_counts WHERE rules = " + rulesParam +
           " AND week = " + weekParam + " AND width = " + std::to_string(width) + " AND bucket > " +
           next(own) + " AND bucket < " + next(top ? int64_t{INT32_MAX} : spanEnd) + ") + ";
  }
  // The runs of the same score verified before it (then those of smaller id).
  const std::string verifiedParam = next(verified);
  // Week 0 needs no case of its own, since verified times are positive. The run itself is not
  // counted: its time is not before its own, nor its id smaller.
  sql += "(SELECT COUNT(*) FROM runs WHERE rules = " + rulesParam +
         " AND state = 'accepted' AND score = " + next(score) + " AND verified >= " + weekParam +
         " AND verified <= " + verifiedParam + " AND (verified < " + verifiedParam + " OR id < " +
         next(id) + ")))";
  return sql;
}
