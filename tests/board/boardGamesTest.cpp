// One game, one row: a run names the game it offers by its first frame; the
// board ranks that game, once per ticket however often it is sent.
#include <cctype>
#include <set>
#include <sstream>

#include "board/boardFixture.h"
#include "support/caseNames.h"

namespace {

using nlohmann::json;

// Seed 31, two games: the lost game of gameOverNameEntry (frames 7 to 707,
// 113 points, "Rex" filed), then a second one from the menu in which the dog
// stands still until its energy is gone (frames 1041 to 10849, 109 points).
constexpr int kFirstGame = 7;
constexpr int kSecondGame = 1041;
constexpr int kFirstScore = 113;
constexpr int kSecondScore = 109;

// The session as the page sends it after `frames` frames.
std::string sessionUpTo(int frames) {
  const std::string second =
      "1000 down Start\n1001 up Start\n1010 down Up\n1011 up Up\n"
      "1020 down Start\n1021 up Start\n1040 down Start\n1041 up Start\n";
  const std::string events =
      readText(std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt") + second;
  std::string kept;
  std::istringstream lines(events);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) >= frames) continue;
    kept += line + "\n";
  }
  return "version 2\nrules 1\n" + kept + "frames " + std::to_string(frames) + "\n";
}

HttpReply offer(int port, const std::string& ticket, const std::string& recording,
                std::optional<int> game) {
  json body{{"ticket", ticket}, {"name", "Rex"}, {"recording", recording}};
  if (game) body["game"] = *game;
  return postJson(port, "/api/v1/runs", body);
}

int64_t offered(int port, const std::string& ticket, const std::string& recording,
                std::optional<int> game) {
  const HttpReply reply = offer(port, ticket, recording, game);
  EXPECT_EQ(202, reply.status) << reply.body;
  const json body = reply.json();
  return body.is_object() && body["id"].is_number_integer() ? body["id"].get<int64_t>() : 0;
}

// The all-time board's scores, best first.
std::vector<int> scoresOnTheBoard(int port) {
  std::vector<int> scores;
  const json board = httpRequest(port, "GET", "/api/v1/board").json();
  for (const json& r : board["runs"]) scores.push_back(r["score"]);
  return scores;
}

class BoardGames : public BoardTest {};

// The page sends the session after each game, and once more at the end.
TEST_P(BoardGames, EachGameOfASessionRanksOnceInItsOwnRow) {
  auto board =
      startBoard({"--ticket-seeds", "31", "--real-time-scale", "0", "--runs-per-minute", "0"});
  const int port = board->port();
  const std::string ticket = takeTicket(port)["ticket"];
  const int64_t first = offered(port, ticket, sessionUpTo(720), kFirstGame);
  json one = waitForVerdict(port, first);
  ASSERT_EQ("accepted", one["status"]) << one;
  EXPECT_EQ(kFirstScore, one["score"]);
  EXPECT_EQ(kFirstGame, one["game"]);
  EXPECT_EQ(720, one["frames"]);

  const int64_t second = offered(port, ticket, sessionUpTo(10900), kSecondGame);
  EXPECT_NE(first, second);
  json two = waitForVerdict(port, second);
  ASSERT_EQ("accepted", two["status"]) << two;
  EXPECT_EQ(kSecondScore, two["score"]) << "the game offered, not the session's best";
  EXPECT_EQ(kSecondGame, two["game"]);

  // Once more at the end, and each game again in a later, longer copy.
  EXPECT_EQ(second, offered(port, ticket, sessionUpTo(11500), kSecondGame));
  EXPECT_EQ(first, offered(port, ticket, sessionUpTo(11500), kFirstGame));
  EXPECT_EQ((std::vector<int>{kFirstScore, kSecondScore}), scoresOnTheBoard(port));

  // Another ticket dealt the same seed is another player: a row of its own.
  const std::string other = takeTicket(port)["ticket"];
  const int64_t theirs = offered(port, other, sessionUpTo(11500), kSecondGame);
  EXPECT_EQ("accepted", waitForVerdict(port, theirs)["status"]);
  EXPECT_EQ((std::vector<int>{kFirstScore, kSecondScore, kSecondScore}), scoresOnTheBoard(port));
}

// One game sent ten times, made ten recordings by comments: one row, named
// or not; a session's two games: two rows, each with its own score.
TEST_P(BoardGames, TenCopiesOfAGameAreOneRow) {
  auto board =
      startBoard({"--ticket-seeds", "31", "--real-time-scale", "0", "--runs-per-minute", "0"});
  const int port = board->port();
  const std::string ticket = takeTicket(port)["ticket"];
  std::set<int64_t> ids;
  std::vector<int64_t> unnamed;
  for (int n = 0; n < 10; ++n) {
    const std::string copy = sessionUpTo(11000) + "# copy " + std::to_string(n) + "\n";
    ids.insert(offered(port, ticket, copy, n % 2 == 0 ? kFirstGame : kSecondGame));
    unnamed.push_back(offered(port, ticket, copy, std::nullopt));
  }
  EXPECT_EQ(2u, ids.size());
  for (const int64_t id : ids) EXPECT_EQ("accepted", waitForVerdict(port, id)["status"]);
  // A page from before games were named offers the session's best game: held already.
  for (const int64_t id : unnamed) {
    json verdict = waitForVerdict(port, id);
    EXPECT_EQ("same-game", verdict.value("code", "")) << verdict;
  }
  EXPECT_EQ((std::vector<int>{kFirstScore, kSecondScore}), scoresOnTheBoard(port));
}

// A run that names no game ranks the session's best, and holds that game.
TEST_P(BoardGames, ARunNamingNoGameRanksTheBestAndHoldsIt) {
  auto board =
      startBoard({"--ticket-seeds", "31", "--real-time-scale", "0", "--runs-per-minute", "0"});
  const int port = board->port();
  const std::string ticket = takeTicket(port)["ticket"];
  const int64_t id = offered(port, ticket, sessionUpTo(11000), std::nullopt);
  json verdict = waitForVerdict(port, id);
  ASSERT_EQ("accepted", verdict["status"]) << verdict;
  EXPECT_EQ(kFirstScore, verdict["score"]);
  EXPECT_EQ(kFirstGame, verdict["game"]);
  EXPECT_EQ(id, offered(port, ticket, sessionUpTo(11500), kFirstGame));
}

struct NamedGame {
  const char* what;
  int frames;  // the copy's length
  json game;
  int status;        // the answer to the send
  const char* code;  // the verdict's, or the refusal's
};

void PrintTo(const NamedGame& c, std::ostream* os) { *os << c.what; }

class BoardNamedGame : public ::testing::TestWithParam<NamedGame> {};

TEST_P(BoardNamedGame, IsRefusedUnlessItEndedWithAScore) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--ticket-seeds", "31", "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string ticket = takeTicket(board.port())["ticket"];
  json body{{"ticket", ticket}, {"name", "Rex"}, {"recording", sessionUpTo(GetParam().frames)}};
  body["game"] = GetParam().game;
  const HttpReply reply = postJson(board.port(), "/api/v1/runs", body);
  ASSERT_EQ(GetParam().status, reply.status) << reply.body;
  if (reply.status != 202) {
    EXPECT_EQ(GetParam().code, reply.json()["error"]);
    return;
  }
  json verdict = waitForVerdict(board.port(), reply.json()["id"].get<int64_t>());
  EXPECT_EQ("rejected", verdict["status"]) << verdict;
  EXPECT_EQ(GetParam().code, verdict["code"]) << verdict;
  EXPECT_NE(std::string::npos, verdict["reason"].get<std::string>().find(GetParam().game.dump()))
      << "the reason names the frame: " << verdict;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardNamedGame,
    ::testing::Values(NamedGame{"a frame no game began on", 11000, 8, 202, "no-such-game"},
                      NamedGame{"a game not played yet", 720, kSecondGame, 202, "no-such-game"},
                      NamedGame{"a game still in play", 5000, kSecondGame, 202, "unscored-game"},
                      NamedGame{"a negative frame", 720, -1, 400, "bad-field"},
                      NamedGame{"a frame as text", 720, "7", 400, "bad-field"},
                      NamedGame{"a fraction", 720, 7.5, 400, "bad-field"}),
    zdtest::CaseName());

INSTANTIATE_TEST_SUITE_P(Databases, BoardGames, ZD_BOARD_BACKENDS);

}  // namespace
