// Boards killed with SIGKILL: nothing answered 202 is lost, and every run is
// verified exactly once, on SQLite after a restart and on PostgreSQL by a
// second board that takes up the first one's leases.
#include <sys/wait.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "board/boardFixture.h"
#include "board/database.h"

namespace {

using nlohmann::json;

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> ticketsFor(int port, int count) {
  std::vector<std::string> tickets;
  for (int n = 0; n < count; ++n) tickets.push_back(takeTicket(port)["ticket"]);
  return tickets;
}

bool allVerified(int port, const std::set<int64_t>& ids, int seconds) {
  for (int64_t id : ids) {
    if (waitForVerdict(port, id, seconds)["status"] != "accepted") return false;
  }
  return true;
}

class BoardKilledInABurst : public BoardTest {};
class BoardKilledWhileVerifying : public BoardTest {};

// A burst of runs from four senders; the board dies in the middle of it.
TEST_P(BoardKilledInABurst, LosesNoRunItAnswered) {
  const std::vector<std::string> options{
      "--ticket-seeds",    "31", "--real-time-scale",    "0", "--workers", "2", "--quiet",
      "--runs-per-minute", "0",  "--tickets-per-minute", "0"};
  auto board = startBoard(options);
  const int port = board->port();
  // A ticket each: one ticket's copies of one game are one run.
  const std::vector<std::string> tickets = ticketsFor(port, 200);
  std::mutex mutex;
  std::set<int64_t> answered;
  std::atomic<int> next{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < 4; ++s) {
    senders.emplace_back([&] {
      for (int n; (n = next++) < 200;) {
        const HttpReply reply = postJson(port, "/api/v1/runs",
                                         {{"ticket", tickets[static_cast<size_t>(n)]},
                                          {"name", "Rex"},
                                          {"recording", copyNumbered(n)}});
        if (reply.status != 202) return;  // the board is gone
        std::lock_guard<std::mutex> hold(mutex);
        answered.insert(reply.json()["id"].get<int64_t>());
      }
    });
  }
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard<std::mutex> hold(mutex);
    if (answered.size() >= 40) break;
  }
  board->kill();
  for (std::thread& t : senders) t.join();
  ASSERT_GE(answered.size(), 40u);

  auto restarted = startBoard(options);
  EXPECT_TRUE(allVerified(restarted->port(), answered, 120)) << restarted->log();
  ASSERT_EQ(0, restarted->stop());
  std::string error;
  std::unique_ptr<Database> db = Database::open(database, &error);
  ASSERT_NE(nullptr, db) << error;
  std::vector<SqlRow> rows;
  ASSERT_TRUE(db->query("PRAGMA integrity_check", {}, &rows, &error)) << error;
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("ok", rows[0][0].value_or(""));
}

// Two boards share one PostgreSQL; the first is killed while it replays. The
// second takes its runs up once their leases run out, and no run's verdict is
// recorded twice.
TEST_P(BoardKilledWhileVerifying,
       LeavesItsRunsToAnotherBoard) {  // Limits far above a replay's time, even on a loaded
                                       // machine; replays
  // under the sanitizers run several times slower.
#if defined(ZD_SANITIZED_BUILD)
  const char* const limit = "60";
  const char* const lease = "61";
#else
  const char* const limit = "20";
  const char* const lease = "21";
#endif
  const std::vector<std::string> options{
      "--ticket-seeds",   "31",  "--real-time-scale", "0",   "--workers", "2",
      "--verify-seconds", limit, "--lease-seconds",   lease, "--quiet"};
  auto first = startBoard(options);
  auto second = startBoard(options);
  const std::vector<std::string> tickets = ticketsFor(first->port(), 8);
  std::set<int64_t> answered;
  for (int n = 0; n < 8; ++n) {
    const int port = n % 2 == 0 ? first->port() : second->port();
    const HttpReply reply = postJson(port, "/api/v1/runs",
                                     {{"ticket", tickets[static_cast<size_t>(n)]},
                                      {"name", "Rex"},
                                      {"recording", slowCopyNumbered(n)}});
    ASSERT_EQ(202, reply.status) << reply.body;
    answered.insert(reply.json()["id"].get<int64_t>());
  }
  // Kill the first board while it holds leases: its workers are in replays.
  std::string error;
  std::unique_ptr<Database> db = Database::open(database, &error);
  ASSERT_NE(nullptr, db) << error;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::vector<SqlRow> held;
  while (std::chrono::steady_clock::now() < deadline) {
    // A lease's owner is the board's 12 hex digits, a dash and the worker's number.
    ASSERT_TRUE(
        db->query("SELECT COUNT(DISTINCT substr(lease_owner, 1, 12)) FROM runs "
                  "WHERE state = 'pending' AND lease_owner IS NOT NULL",
                  {}, &held, &error))
        << error;
    if (held[0][0].value_or("0") == "2") break;  // both boards are replaying
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ("2", held[0][0].value_or("0")) << "the two boards never replayed at once";
  first->kill();
  EXPECT_TRUE(allVerified(second->port(), answered, 120)) << second->log();
  const std::string logs = readText(first->logPath()) + second->log();
  for (int64_t id : answered) {
    EXPECT_EQ(1, countOf(logs, "verified run " + std::to_string(id) + " ")) << "run " << id << "\n"
                                                                            << logs;
  }
  std::vector<SqlRow> retried;
  ASSERT_TRUE(db->query("SELECT COUNT(*) FROM runs WHERE attempts > 1", {}, &retried, &error))
      << error;
  EXPECT_NE("0", retried[0][0].value_or("0"))
      << "the second board took up none of the first one's runs";
}

// One SQLite file has one board; PostgreSQL's crash is the other test's.
INSTANTIATE_TEST_SUITE_P(Databases, BoardKilledInABurst,
                         ::testing::Values(Backend{"SQLite", false}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Databases, BoardKilledWhileVerifying,
                         ::testing::Values(Backend{"PostgreSQL", true}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
