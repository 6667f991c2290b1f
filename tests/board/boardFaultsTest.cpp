// The board's own faults are never the player's: a replay the board's machine
// fails is tried again, then set aside for the keeper, who may put it back;
// a board refuses to start without game data it can read; replays die with
// their board, and the next board removes what a killed one left.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "board/boardFixture.h"
#include "board/boardStore.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

// A zelbydog-headless that dies of SIGSEGV while the file `broken` beside it
// exists, as a replay does on a machine with a fault.
std::string faultyHeadless(const ScratchFolder& scratch) {
  const std::string path = scratch.file("faulty-headless");
  writeText(path, "#!/bin/sh\n[ -e \"$(dirname \"$0\")/broken\" ] && kill -SEGV $$\nexec '" +
                      std::string(ZD_HEADLESS_EXE) + "' \"$@\"\n");
  chmod(path.c_str(), 0755);
  return path;
}

int64_t sent(int port, const std::string& recording, std::optional<int> game = std::nullopt) {
  json body{{"ticket", takeTicket(port)["ticket"]}, {"name", "Rex"}, {"recording", recording}};
  if (game) body["game"] = *game;
  const HttpReply reply = postJson(port, "/api/v1/runs", body);
  EXPECT_EQ(202, reply.status) << reply.body;
  return reply.json().value("id", int64_t{0});
}

// Waits (at most `seconds`) until the log holds `text`.
bool logShows(const BoardProcess& board, const std::string& text, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (board.log().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class BoardFaults : public BoardTest {};

TEST_P(BoardFaults, AreRetriedThenSetAsideAndTheKeeperRequeuesThem) {
  const std::string headless = faultyHeadless(scratch);
  auto board = startBoard({"--headless", headless, "--ticket-seeds", "31", "--real-time-scale", "0",
                           "--retry-seconds", "1", "--replay-attempts", "3"});
  writeText(scratch.file("broken"), "");

  // One failure, then the machine mends: the run is ranked, never rejected.
  const int64_t mended = sent(board->port(), lostGameRecording());
  ASSERT_TRUE(logShows(*board, "attempt 1 of 3", 30)) << board->log();
  EXPECT_EQ("pending", waitForVerdict(board->port(), mended, 0)["status"]);
  fs::remove(scratch.file("broken"));
  EXPECT_EQ("accepted", waitForVerdict(board->port(), mended, 30)["status"]);

  // A fault that lasts: set aside after its last attempt, as no fault of the game's.
  writeText(scratch.file("broken"), "");
  const int64_t stuck = sent(board->port(), lostGameRecording() + "# again\n");
  json aside = waitForVerdict(board->port(), stuck, 60);
  EXPECT_EQ("board-error", aside["status"]) << aside;
  EXPECT_EQ("board-error", aside["code"]) << aside;
  EXPECT_EQ(std::string::npos, aside["reason"].get<std::string>().find('/'))
      << "no path in a public reason: " << aside;
  EXPECT_NE(std::string::npos, board->log().find("signal 11")) << "the log has the cause";

  // The keeper puts it back once the machine is mended.
  fs::remove(scratch.file("broken"));
  StoreSettings settings;
  settings.where = database;
  settings.rules = httpRequest(board->port(), "GET", "/api/v1/").json()["rules"];
  std::string error;
  std::unique_ptr<BoardStore> store = BoardStore::open(settings, &error);
  ASSERT_NE(nullptr, store) << error;
  const StoreResult<int64_t> requeued = store->requeueRuns(Requeue::SetAside, {});
  ASSERT_TRUE(requeued.done()) << requeued.error;
  EXPECT_EQ(1, requeued.value);
  json ranked = waitForVerdict(board->port(), stuck, 30);
  EXPECT_EQ("accepted", ranked["status"]) << ranked;
  EXPECT_EQ(113, ranked["score"]);
}

// 30,000 games left at once for the menu after the lost game: the replay's
// record of its games stays small, and the game offered is ranked.
TEST_P(BoardFaults, ASessionOfVeryManyGamesIsReplayedWithinBoundedOutput) {
  auto board = startBoard({"--ticket-seeds", "31", "--real-time-scale", "0"});
  std::string recording = lostGameRecording();
  std::string games = "1000 down Start\n1001 up Start\n1010 down Up\n1011 up Up\n";
  int frame = 1020;
  for (int n = 0; n < 30000; ++n, frame += 6) {
    const auto at = [&](int later) { return std::to_string(frame + later); };
    games += at(0) + " down Start\n" + at(1) + " up Start\n" + at(2) + " down Start\n" + at(3) +
             " up Start\n" + at(4) + " down ButtonB\n" + at(5) + " up ButtonB\n";
  }
  recording.replace(recording.find("frames 940"), std::string::npos,
                    games + "frames " + std::to_string(frame + 10) + "\n");
  for (const std::optional<int> game : {std::optional<int>(7), std::optional<int>()}) {
    json verdict = waitForVerdict(board->port(), sent(board->port(), recording, game), 120);
    EXPECT_EQ("accepted", verdict["status"]) << verdict;
    EXPECT_EQ(113, verdict["score"]) << verdict;
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardFaults, ZD_BOARD_BACKENDS);

// Game data that cannot be read stops the board before it takes a run;
// data it may only read serves, as an installed game's does.
TEST(BoardStart, RefusesGameDataItCannotReadAndServesReadOnlyData) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  for (const std::string& bad : {scratch.file("none"), scratch.path()}) {
    BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--game-data", bad});
    EXPECT_FALSE(board.running()) << bad;
    EXPECT_EQ(2, board.stop()) << bad;
    EXPECT_NE(std::string::npos, board.log().find("cannot replay runs")) << board.log();
  }
  for (const auto& entry : fs::recursive_directory_iterator(data))
    chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
  chmod(data.c_str(), 0555);
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--ticket-seeds", "31", "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  EXPECT_EQ("accepted",
            waitForVerdict(board.port(), sent(board.port(), lostGameRecording()))["status"]);
  EXPECT_FALSE(fs::exists(data + "/Graph/highscore.dat")) << "the data folder is only read";
  board.stop();
  chmod(data.c_str(), 0755);
  for (const auto& entry : fs::recursive_directory_iterator(data))
    chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
}

// The replays' pids: processes whose parent is the board.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t ppid = 0;
    if (stat >> pid >> name >> state >> ppid && ppid == parent) children.push_back(std::stoi(pid));
  }
  return children;
}

TEST(BoardKilled, ItsReplaysDieWithItAndTheNextBoardRemovesItsScratch) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const std::vector<std::string> options{"--ticket-seeds", "31", "--real-time-scale", "0",
                                         "--quiet"};
  auto board =
      std::make_unique<BoardProcess>(scratch.path(), scratch.file("board.sqlite"), options);
  ASSERT_TRUE(board->running()) << board->log();
  sent(board->port(), "version 2\nrules 1\nseed 31\nframes 464516\n");
  std::vector<pid_t> replays;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (replays.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    replays = childrenOf(board->pid());
  }
  ASSERT_FALSE(replays.empty()) << "no replay began";
  board->kill();
  for (const pid_t replay : replays) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kill(replay, 0) == 0 && std::chrono::steady_clock::now() < bound)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(0, kill(replay, 0)) << "replay " << replay << " outlived its board";
  }
  const auto leftovers = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
      n += entry.path().filename().string().rfind("zelbydog-board-replays-", 0) == 0;
    return n;
  };
  EXPECT_EQ(1, leftovers()) << "a killed board cannot remove its own";
  BoardProcess next(scratch.path(), scratch.file("board.sqlite"), options);
  ASSERT_TRUE(next.running()) << next.log();
  EXPECT_EQ(1, leftovers()) << "only the new board's own is left";
  EXPECT_NE(std::string::npos, next.log().find("removed the scratch folders of 1 boards"));
}

}  // namespace
