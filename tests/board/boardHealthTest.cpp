// What an operator watches: the health check, ready only while the database
// answers and the game data can be replayed with, and the figures on their
// own listener, read back with a real Prometheus parser.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "board/boardFixture.h"
#include "board/stallingProxy.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

class BoardHealth : public BoardTest {};

// Takes things away from a running board and asks again, so the answers must come from a check
// made at the time of asking, not from one made at start.
TEST_P(BoardHealth, IsReadyOnlyWhileItsGameDataAndDatabaseServe) {
  auto board = startBoard({});
  ASSERT_TRUE(board->running()) << board->log();
  const auto health = [&] { return httpRequest(board->port(), "GET", "/api/v1/health"); };
  HttpReply reply = health();
  EXPECT_EQ(200, reply.status) << reply.body;
  EXPECT_EQ((json{{"alive", true}, {"ready", true}, {"database", "ok"}, {"gameData", "ok"}}),
            reply.json());

  // The replays' data gone: alive, not ready, and no path in the answer.
  const fs::path graph = fs::path(scratch.path()) / "data/Graph";
  // Moved rather than deleted, so the same board can be seen to recover once the folder is back.
  fs::rename(graph, graph.string() + ".away");
  reply = health();
  EXPECT_EQ(503, reply.status) << reply.body;
  EXPECT_EQ("not-ready", reply.json().value("error", ""));
  EXPECT_EQ("unusable", reply.json().value("gameData", ""));
  EXPECT_EQ(true, reply.json().value("alive", false));
  EXPECT_FALSE(reply.header("retry-after").empty());
  EXPECT_EQ(std::string::npos, reply.body.find(scratch.path()));
  fs::rename(graph.string() + ".away", graph);
  EXPECT_EQ(200, health().status);

  if (GetParam().postgres) {
    // PostgreSQL: the network to the database stalled, then back.
    StallingProxy network(std::string(std::getenv("PGHOST")) + "/.s.PGSQL." +
                          std::getenv("PGPORT"));
    ASSERT_NE(0, network.port());
    const std::string name = database.substr(database.rfind('/') + 1);
    // A second board on the same database, reached over TCP through the proxy. The two-second
    // limit lets a stalled call end in an answer instead of an open-ended wait.
    auto behind = startBoard({"--database",
                              "postgresql://postgres@127.0.0.1:" + std::to_string(network.port()) +
                                  "/" + name + "?sslmode=disable",
                              "--database-timeout", "2"});
    const auto healthBehind = [&] { return httpRequest(behind->port(), "GET", "/api/v1/health"); };
    EXPECT_EQ(200, healthBehind().status);
    network.stall(true);
    reply = healthBehind();
    EXPECT_EQ(503, reply.status) << reply.body;
    EXPECT_EQ("down", reply.json().value("database", ""));
    EXPECT_FALSE(reply.header("retry-after").empty());
    network.stall(false);
    // Connections lost in the stall are found out one call at a time.
    int status = 0;
    // Up to twenty tries with 100 ms between them, about two seconds of pauses; the status starts
    // at 0 so that the first try is made.
    for (int i = 0; i < 20 && status != 200; ++i) {
      status = healthBehind().status;
      if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(200, status) << "ready again once the database answers";
    ASSERT_EQ(0, behind->stop());
    EXPECT_EQ("", lineWithoutPriority(behind->log())) << "the database's errors folded into lines";
    return;
  }
  // SQLite: the database file deleted under the board.
  fs::remove(database);
  // On POSIX systems a deleted file stays usable through handles already open, so a 503 here takes
  // more than a query on an open connection.
  reply = health();
  EXPECT_EQ(503, reply.status) << reply.body;
  EXPECT_EQ("down", reply.json().value("database", ""));
}

// The Python prometheus_client parser's reading of the text: one line per
// sample, "name<TAB>labels as JSON<TAB>value", and each family's type.
std::string parsedMetrics(const std::string& text, const std::string& scratch) {
  writeText(scratch + "/metrics.txt", text);
  // The script stands in single quotes for the shell, so it uses double quotes throughout.
  // Python's error text joins the output, where the failure message below can show it.
  const std::string command =
      "/usr/bin/python3 -c '"
      "import json, sys\n"
      "from prometheus_client.parser import text_string_to_metric_families\n"
      "for f in text_string_to_metric_families(open(sys.argv[1]).read()):\n"
      "    print(\"type\", f.name, f.type, sep=\"\\t\")\n"
      "    for s in f.samples: print(s.name, json.dumps(s.labels, sort_keys=True), s.value, "
      "sep=\"\\t\")\n"
      "' " +
      scratch + "/metrics.txt 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // Waits for Python to end; a status other than 0 can mean that the text did not parse or that
  // the module is not installed.
  EXPECT_EQ(0, pclose(pipe)) << out;
  return out;
}

// The figures expected below follow from the traffic sent first: one run accepted, then one
// request refused by the limit of one run per minute. The verdict is awaited before the figures
// are read, as the replay and verdict counts could otherwise still be 0.
TEST_P(BoardHealth, FiguresAreServedApartAndReadByAPrometheusParser) {
  auto board = startBoard({"--metrics", "127.0.0.1:0", "--ticket-seeds", "31", "--real-time-scale",
                           "0", "--runs-per-minute", "1"});
  ASSERT_TRUE(board->running()) << board->log();
  const std::string ticket = takeTicket(board->port())["ticket"];
  const HttpReply sent =
      postJson(board->port(), "/api/v1/runs",
               {{"ticket", ticket}, {"name", "Rex"}, {"recording", lostGameRecording()}});
  ASSERT_EQ(202, sent.status) << sent.body;
  EXPECT_EQ("accepted", waitForVerdict(board->port(), sent.json()["id"])["status"]);
  // An empty object is no valid run, yet the answer expected is 429: the limit comes before the
  // content.
  EXPECT_EQ(429, postJson(board->port(), "/api/v1/runs", json::object()).status);
  EXPECT_EQ(404, httpRequest(board->port(), "GET", "/metrics").status)
      << "not on the public listener";

  const std::string log = board->log();
  const size_t at = log.find("metrics on http://127.0.0.1:");
  ASSERT_NE(std::string::npos, at) << log;
  // Port 0 lets the system choose, so the real port is read from the log: the text searched for is
  // 28 characters long, and atoi stops at the first character that is no digit.
  const int metricsPort = std::atoi(log.c_str() + at + 28);
  const HttpReply scraped = httpRequest(metricsPort, "GET", "/metrics");
  ASSERT_EQ(200, scraped.status);
  EXPECT_EQ(0u, scraped.header("content-type").rfind("text/plain; version=0.0.4", 0));
  // The added line break lets the first line match like the rest: each is sought with a break on
  // both sides, so a value of 1.0 cannot match the start of a longer one.
  const std::string parsed = "\n" + parsedMetrics(scraped.body, scratch.path());
  // Written as the script prints them: a counter's family loses its _total while its samples keep
  // it, values are Python floats, and a sample without labels shows {}.
  for (const char* line : {
           "type\tzelbydog_board_http_requests\tcounter",
           "zelbydog_board_http_requests_total\t{\"route\": \"/api/v1/runs\", \"status\": "
           "\"202\"}\t1.0",
           "zelbydog_board_http_requests_total\t{\"route\": \"/api/v1/runs\", \"status\": "
           "\"429\"}\t1.0",
           "zelbydog_board_rate_limited_total\t{}\t1.0",
           "zelbydog_board_runs\t{\"state\": \"accepted\"}\t1.0",
           "zelbydog_board_queue_depth\t{}\t0.0",
           "type\tzelbydog_board_queue_oldest_seconds\tgauge",
           "zelbydog_board_verdicts_total\t{\"outcome\": \"accepted\"}\t1.0",
           "type\tzelbydog_board_replay_seconds\thistogram",
           "zelbydog_board_replay_seconds_count\t{}\t1.0",
           "zelbydog_board_replay_seconds_bucket\t{\"le\": \"+Inf\"}\t1.0",
           "zelbydog_board_database_up\t{}\t1.0",
           "type\tzelbydog_board_database_errors\tcounter",
           "type\tzelbydog_board_database_reconnects\tcounter",
           "zelbydog_board_body_bytes_buffered\t{}\t0.0",
       }) {
    EXPECT_NE(std::string::npos, parsed.find(std::string("\n") + line + "\n")) << line << "\n"
                                                                               << parsed;
  }
}

// The macro supplies both backends and the naming, so a test's full name ends in /SQLite or
// /PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Databases, BoardHealth, ZD_BOARD_BACKENDS);

}  // namespace
