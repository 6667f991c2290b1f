// The schema is made and migrated once per database under a lock: boards
// started at once on an empty database all come up; a database made before
// schema versions is adopted as it is; one newer than the board is refused.
#include <regex>
#include <thread>

#include "board/boardFixture.h"
#include "board/database.h"
#include "board/schemaMigrations.h"

namespace {

using nlohmann::json;

class BoardSchema : public BoardTest {
 protected:
  std::string one(const std::string& sql) {
    std::string error;
    std::unique_ptr<Database> db = Database::open(database, &error);
    EXPECT_NE(nullptr, db) << error;
    std::vector<SqlRow> rows;
    EXPECT_TRUE(db != nullptr && db->query(sql, {}, &rows, &error)) << error;
    return rows.empty() ? "" : rows[0][0].value_or("");
  }
};

TEST_P(BoardSchema, FourBoardsStartedAtOnceOnAnEmptyDatabaseAllComeUp) {
  std::vector<std::unique_ptr<BoardProcess>> boards(4);
  std::vector<std::thread> starting;
  for (auto& board : boards) {
    starting.emplace_back([&] {
      board = std::make_unique<BoardProcess>(scratch.path(), database, std::vector<std::string>{});
    });
  }
  for (std::thread& t : starting) t.join();
  for (auto& board : boards) {
    ASSERT_TRUE(board->running()) << board->log();
    EXPECT_EQ(200, takeTicket(board->port()).is_object() ? 200 : 0);
  }
  EXPECT_EQ(std::to_string(knownSchemaVersion()), one("SELECT MAX(version) FROM schema_version"));
  EXPECT_EQ(std::to_string(knownSchemaVersion()), one("SELECT COUNT(*) FROM schema_version"))
      << "each migration applied once";
}

// The tables as the board made them before it kept a schema version, with a
// run on them: the board takes the database over, and ranks that run.
TEST_P(BoardSchema, ADatabaseFromBeforeVersionsIsTakenOverWithItsRuns) {
  sql(R"(
CREATE TABLE tickets (ticket TEXT PRIMARY KEY, seed BIGINT NOT NULL, rules INTEGER NOT NULL,
  issued BIGINT NOT NULL, expires BIGINT NOT NULL);
CREATE TABLE runs (id BIGINT PRIMARY KEY, digest TEXT NOT NULL UNIQUE, ticket TEXT NOT NULL,
  name TEXT NOT NULL, recording TEXT NOT NULL, sent BIGINT NOT NULL, state TEXT NOT NULL,
  rules INTEGER NOT NULL, frames INTEGER NOT NULL, score INTEGER, level INTEGER, code TEXT,
  reason TEXT, verified BIGINT, lease_owner TEXT, lease_until BIGINT,
  attempts INTEGER NOT NULL DEFAULT 0);
INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, score, level,
  verified) VALUES (7, 'd7', 't', 'Old', 'seed 1', 1, 'accepted', 1, 100, 40, 1, 2),
  (8, 'd8', 't', 'Older', 'seed 1', 1, 'accepted', 1, 100, 50, 1, 3);
)");
  auto board = startBoard({});
  const json status = httpRequest(board->port(), "GET", "/api/v1/runs/7").json();
  EXPECT_EQ(2, status["rank"]) << status;
  EXPECT_EQ("2", one("SELECT COUNT(*) FROM runs"));
}

TEST_P(BoardSchema, ADatabaseNewerThanTheBoardIsRefused) {
  startBoard({})->stop();
  sql("INSERT INTO schema_version (version) VALUES (" + std::to_string(knownSchemaVersion() + 1) +
      ")");
  BoardProcess board(scratch.path(), database, {});
  EXPECT_FALSE(board.running());
  EXPECT_NE(0, board.stop());
  EXPECT_NE(std::string::npos, board.log().find("newer than this board knows")) << board.log();
}

// A run of another rules version, waiting on the same database (sent to a
// board of that version), is left to such a board: runs sent after it are
// verified, it is never taken up.
TEST_P(BoardSchema, ABoardReplaysOnlyRunsOfItsOwnRules) {
  auto board = startBoard({"--ticket-seeds", "31", "--real-time-scale", "0"});
  const int rules = httpRequest(board->port(), "GET", "/api/v1/").json()["rules"];
  const std::string other = std::regex_replace(copyNumbered(1), std::regex("rules [0-9]+"),
                                               "rules " + std::to_string(rules + 1));
  sql("INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames) "
      "VALUES (9, 'other', 't', 'Next', '" +
      other + "', 1, 'pending', " + std::to_string(rules + 1) + ", 940)");
  const std::string ticket = takeTicket(board->port())["ticket"];
  const HttpReply sent =
      postJson(board->port(), "/api/v1/runs",
               {{"ticket", ticket}, {"name", "Rex"}, {"recording", copyNumbered(2)}});
  ASSERT_EQ(202, sent.status) << sent.body;
  EXPECT_EQ("accepted", waitForVerdict(board->port(), sent.json()["id"])["status"]);
  EXPECT_EQ("pending", one("SELECT state FROM runs WHERE id = 9"));
  EXPECT_EQ("0", one("SELECT attempts FROM runs WHERE id = 9"));
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardSchema, ZD_BOARD_BACKENDS);

}  // namespace
