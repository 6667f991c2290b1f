// A board with nothing to verify leaves its database alone: its workers wait
// to be woken, by a run stored on this board or, on PostgreSQL, by the notice
// of a run that any process stored.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "board/boardFixture.h"
#include "board/database.h"

namespace {

using nlohmann::json;

class BoardIdle : public BoardTest {};

// The statements the server logged since `offset` of its log.
int statementsSince(const std::string& log, std::streamoff offset) {
  std::ifstream in(log);
  in.seekg(offset);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("LOG:  statement: ") != std::string::npos ||
        line.find("LOG:  execute ") != std::string::npos)
      ++n;
  }
  return n;
}

std::streamoff sizeOf(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? s.st_size : 0;
}

TEST_P(BoardIdle, MakesFewQueriesAndHearsOfRunsStoredElsewhere) {
  // The server of tests/board/withPostgres.sh logs to server.log beside its socket.
  const std::string serverLog = std::string(std::getenv("PGHOST")) + "/server.log";
  const std::string name = database.substr(database.rfind('/') + 1);
  startBoard({})->stop();  // the schema
  sql("ALTER DATABASE " + name + " SET log_statement = 'all'");
  auto board = startBoard({"--workers", "8", "--real-time-scale", "0"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past its first looks
  const std::streamoff before = sizeOf(serverLog);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  EXPECT_LE(statementsSince(serverLog, before), 5) << "statements in 5 s of an idle board";

  // A run stored by another process (here, straight into the table) is taken
  // up at once, not at the workers' next look, 20 s from their last.
  const int64_t sent = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string recording = json(lostGameRecording()).dump();
  sql("INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames) "
      "VALUES (5, 'elsewhere', 't', 'Far', E" +
      std::string("'") + recording.substr(1, recording.size() - 2) + "', " + std::to_string(sent) +
      ", 'pending', 1, 940)");
  EXPECT_EQ("accepted", waitForVerdict(board->port(), 5, 8)["status"]) << board->log();
}

// However many requests come at once, the board holds no more connections
// than it may (and one more that listens for runs).
TEST_P(BoardIdle, HoldsNoMoreConnectionsThanItMay) {
  auto board = startBoard({"--database-connections", "2", "--http-threads", "16"});
  const int port = board->port();
  std::vector<std::thread> clients;
  std::atomic<int> unanswered{0};
  for (int c = 0; c < 16; ++c) {
    clients.emplace_back([port, &unanswered] {
      for (int i = 0; i < 20; ++i) {
        if (httpRequest(port, "GET", "/api/v1/runs/" + std::to_string(i + 1)).status != 404)
          ++unanswered;
      }
    });
  }
  int most = 0;
  const std::string name = database.substr(database.rfind('/') + 1);
  std::string error;
  std::unique_ptr<Database> server = Database::open("postgresql:", &error);
  ASSERT_NE(nullptr, server) << error;
  for (int look = 0; look < 20; ++look) {
    std::vector<SqlRow> rows;
    ASSERT_TRUE(
        server->query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = $1 AND "
                      "application_name = 'zelbydog-board'",
                      {name}, &rows, &error))
        << error;
    most = std::max(most, std::stoi(rows[0][0].value_or("0")));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(0, unanswered.load()) << "every request is answered, if it waits for a connection";
  EXPECT_LE(most, 3);
  EXPECT_GE(most, 1);
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardIdle, ::testing::Values(Backend{"PostgreSQL", true}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
