// The database under faults, over real HTTP: a PostgreSQL cut off by a
// stalled network (a proxy that stops forwarding), a SQLite file deleted or
// replaced under the board, a file-size limit. Clients get 503 with
// Retry-After, never a hung board; the board comes back by itself and loses
// no verdict.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "board/boardFixture.h"
#include "board/database.h"
#include "board/stallingProxy.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

void expectUnavailable(const HttpReply& reply) {
  EXPECT_EQ(503, reply.status) << reply.body;
  const json problem = reply.json();
  EXPECT_EQ("database", problem.is_object() ? problem.value("error", "") : "") << reply.body;
  EXPECT_FALSE(reply.header("retry-after").empty());
}

// Polls until the request answers `status` (at most `seconds`).
HttpReply answered(int port, const std::string& method, const std::string& path, int status,
                   int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  HttpReply reply;
  do {
    reply = httpRequest(port, method, path, method == "POST" ? "{}" : "",
                        {"Content-Type: application/json"});
    if (reply.status == status) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return reply;
}

bool waitForLog(const BoardProcess& board, const std::string& text, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (board.log().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class BoardPartition : public BoardTest {};

TEST_P(BoardPartition, GivesErrorsWithinSecondsComesBackAndStoresTheVerdictAtOnce) {
  StallingProxy proxy(std::string(std::getenv("PGHOST")) + "/.s.PGSQL." + std::getenv("PGPORT"));
  ASSERT_NE(0, proxy.port());
  const std::string name = database.substr(database.rfind('/') + 1);
  const std::string proxied = "postgresql://postgres@127.0.0.1:" + std::to_string(proxy.port()) +
                              "/" + name + "?sslmode=disable";
  auto board = std::make_unique<BoardProcess>(
      scratch.path(), proxied,
      std::vector<std::string>{"--database-timeout", "2", "--ticket-seeds", "31",
                               "--real-time-scale", "0", "--workers", "1"});
  ASSERT_TRUE(board->running()) << board->log();
  const int port = board->port();
  const std::string ticket = takeTicket(port)["ticket"];

  // Cut off: every request that needs the database is a 503 within the timeout.
  proxy.stall(true);
  const auto began = std::chrono::steady_clock::now();
  expectUnavailable(
      httpRequest(port, "POST", "/api/v1/tickets", "{}", {"Content-Type: application/json"}));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
  expectUnavailable(httpRequest(port, "GET", "/api/v1/runs/1"));
  proxy.stall(false);
  EXPECT_EQ(200, answered(port, "POST", "/api/v1/tickets", 200, 20).status)
      << "the board did not reconnect by itself\n"
      << board->log();

  // A verdict reached while the database is away is stored as soon as it is
  // back, long before the run's lease (the replay limit + 30 s) runs out.
  const HttpReply sent =
      postJson(port, "/api/v1/runs",
               {{"ticket", ticket}, {"name", "Rex"}, {"recording", slowCopyNumbered(1)}});
  ASSERT_EQ(202, sent.status) << sent.body;
  const int64_t id = sent.json()["id"];
  std::string error;
  std::unique_ptr<Database> direct = Database::open(database, &error);
  ASSERT_NE(nullptr, direct) << error;
  std::vector<SqlRow> rows;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(direct->query("SELECT lease_owner FROM runs WHERE id = $1", {id}, &rows, &error));
    if (!rows.empty() && rows[0][0]) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(!rows.empty() && rows[0][0]) << "the run was never taken up";
  proxy.stall(true);
  ASSERT_TRUE(waitForLog(*board, "storing its verdict again", 30)) << board->log();
  proxy.stall(false);
  json verdict = waitForVerdict(port, id, 20);
  EXPECT_EQ("accepted", verdict["status"]) << verdict << board->log();
  ASSERT_TRUE(direct->query("SELECT attempts FROM runs WHERE id = $1", {id}, &rows, &error));
  EXPECT_EQ("1", rows[0][0].value_or("")) << "replayed again rather than stored again";

  // Cut off again, the board still stops when told.
  proxy.stall(true);
  std::thread request([port] { httpRequest(port, "GET", "/api/v1/runs/1"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(0, board->stop());
  request.join();
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardPartition, ::testing::Values(Backend{"PostgreSQL", true}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param.name);
                         });

// SQLite: the file the board opened is gone, or another is in its place.
// Runs stored now would be lost: the board takes none and says why.
struct FileChange {
  const char* what;
  void (*change)(const std::string& file);
};

void PrintTo(const FileChange& c, std::ostream* os) { *os << c.what; }

class BoardFileChange : public ::testing::TestWithParam<FileChange> {};

TEST_P(BoardFileChange, StopsTakingRunsWithAClearError) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const std::string file = scratch.file("board.sqlite");
  BoardProcess board(scratch.path(), file, {});
  ASSERT_TRUE(board.running()) << board.log();
  ASSERT_EQ(200, httpRequest(board.port(), "POST", "/api/v1/tickets", "{}",
                             {"Content-Type: application/json"})
                     .status);
  // Changed under requests in flight, so that connections are being opened
  // as it happens: each is answered, before and after.
  std::atomic<bool> changed{false};
  std::vector<std::thread> clients;
  for (int i = 0; i < 8; ++i) {
    clients.emplace_back([&board, &changed] {
      for (bool last = false; !last;) {
        last = changed;
        const HttpReply reply = httpRequest(board.port(), "GET", "/api/v1/runs/1");
        EXPECT_TRUE(reply.status == 404 || reply.status == 503) << reply.status << reply.body;
      }
    });
  }
  GetParam().change(file);
  changed = true;
  for (std::thread& client : clients) client.join();
  expectUnavailable(httpRequest(board.port(), "POST", "/api/v1/tickets", "{}",
                                {"Content-Type: application/json"}));
  for (int i = 0; i < 3; ++i) expectUnavailable(httpRequest(board.port(), "GET", "/api/v1/runs/1"));
  expectUnavailable(httpRequest(board.port(), "GET", "/api/v1/board"));
  EXPECT_NE(std::string::npos, board.log().find("was deleted or replaced")) << board.log();
  EXPECT_FALSE(fs::exists(file) && fs::file_size(file) == 0) << "a new empty database was made";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardFileChange,
                         ::testing::Values(FileChange{"deleted",
                                                      [](const std::string& file) {
                                                        for (const char* end : {"", "-wal", "-shm"})
                                                          fs::remove(file + end);
                                                      }},
                                           FileChange{"replaced",
                                                      [](const std::string& file) {
                                                        fs::copy_file(file, file + ".copy");
                                                        fs::rename(file + ".copy", file);
                                                      }}),
                         [](const ::testing::TestParamInfo<FileChange>& info) {
                           return std::string(info.param.what);
                         });

// Past a file-size limit the board's writes fail: a 503, not the board
// killed by SIGXFSZ; once the limit is lifted it stores again.
TEST(BoardFileSize, ALimitIsADatabaseErrorAndTheBoardCarriesOn) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string ticket = takeTicket(board.port())["ticket"];
  rlimit was{};
  ASSERT_EQ(0, prlimit(board.pid(), RLIMIT_FSIZE, nullptr, &was));
  const rlimit tiny{1, was.rlim_max};
  ASSERT_EQ(0, prlimit(board.pid(), RLIMIT_FSIZE, &tiny, nullptr));
  // A body larger than what the WAL holds already, so the file must grow.
  const std::string big = copyNumbered(1) + "# " + std::string(3 << 20, 'x') + "\n";
  expectUnavailable(postJson(board.port(), "/api/v1/runs",
                             {{"ticket", ticket}, {"name", "Rex"}, {"recording", big}}));
  ASSERT_EQ(0, prlimit(board.pid(), RLIMIT_FSIZE, &was, nullptr));
  const HttpReply after = postJson(board.port(), "/api/v1/runs",
                                   {{"ticket", ticket}, {"name", "Rex"}, {"recording", big}});
  EXPECT_EQ(202, after.status) << after.body << board.log();
  EXPECT_EQ(0, board.stop()) << board.log();
}

}  // namespace
