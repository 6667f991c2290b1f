#include "board/rankCounts.h"

namespace {

constexpr int kSpanBits = 5;  // each width sums 32 of the one below
constexpr int kWidths = 3;    // 1, 32 and 1024 scores: 32,768 in 32 top spans

// The Monday 00:00 UTC of a verified time, in SQL both databases read alike
// (times are positive, so / is whole division).
std::string weekOf(const std::string& verified) {
  const std::string day = "(" + verified + " / 86400000000)";
  return "((" + day + " - (" + day + " + 3) % 7) * 86400000000)";
}

// Adds `delta` to the six counts of one run: two boards, three widths.
std::string countStatement(const std::string& row, const char* delta) {
  std::string values;
  for (const std::string week : {std::string("0"), weekOf(row + ".verified")}) {
    for (int width = 0; width < kWidths; ++width) {
      if (!values.empty()) values += ", ";
      values += "(" + row + ".rules, " + week + ", " + std::to_string(width) + ", " + row +
                ".score >> " + std::to_string(kSpanBits * width) + ", " + delta + ")";
    }
  }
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

}  // namespace

std::string rankCountsRebuild() {
  std::string sql = "DELETE FROM rank_counts;\n";
  for (const std::string week : {std::string("0"), weekOf("verified")}) {
    for (int width = 0; width < kWidths; ++width) {
      const std::string bucket = "score >> " + std::to_string(kSpanBits * width);
      sql += "INSERT INTO rank_counts (rules, week, width, bucket, runs) SELECT rules, " + week +
             ", " + std::to_string(width) + ", " + bucket +
             ", COUNT(*) FROM runs WHERE state = 'accepted' GROUP BY rules, " +
             (week == "0" ? "" : week + ", ") + bucket + ";\n";
    }
  }
  return sql;
}

std::string rankCountsMigration(bool postgres) {
  return kCountsTable + (postgres ? postgresTriggers() : sqliteTriggers()) + rankCountsRebuild();
}

RankQuery runsAbove(int32_t rules, int64_t week, int64_t since, int32_t score, int64_t verified,
                    int64_t id) {
  // Per width, the buckets above the run's own and still inside the span of
  // the width above (the top width: all of them).
  std::string sql = "SELECT ";
  std::vector<SqlValue> params{rules, week};
  for (int width = 0; width < kWidths; ++width) {
    const int64_t own = score >> (kSpanBits * width);
    const bool top = width == kWidths - 1;
    const int64_t spanEnd = ((own >> kSpanBits) + 1) << kSpanBits;
    const std::string low = "$" + std::to_string(params.size() + 1);
    const std::string high = "$" + std::to_string(params.size() + 2);
    params.emplace_back(own);
    params.emplace_back(top ? INT32_MAX : spanEnd);
    sql +=
        "(SELECT COALESCE(SUM(runs), 0) FROM rank_counts WHERE rules = $1 AND week = $2 AND "
        "width = " +
        std::to_string(width) + " AND bucket > " + low + " AND bucket < " + high + ") + ";
  }
  const size_t n = params.size();
  const auto p = [&](size_t k) { return "$" + std::to_string(n + k); };
  sql += "(SELECT COUNT(*) FROM runs WHERE rules = $1 AND state = 'accepted' AND score = " + p(1) +
         " AND verified >= " + p(2) + " AND verified <= " + p(3) + " AND (verified < " + p(3) +
         " OR id < " + p(4) + "))";
  params.emplace_back(score);
  params.emplace_back(since);
  params.emplace_back(verified);
  params.emplace_back(id);
  return RankQuery{sql, params};
}
