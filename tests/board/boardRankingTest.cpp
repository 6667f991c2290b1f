// The boards' order on a table of runs laid down as a fixture: best score
// first, the earlier verified first among equals, a week from Monday 00:00
// UTC, one board per rules version, and the window around a run.
#include <algorithm>
#include <chrono>
#include <tuple>

#include "board/boardFixture.h"

namespace {

using nlohmann::json;

std::string row(int64_t id, const char* state, int rules, int score, int64_t verified) {
  const std::string n = std::to_string(id);
  return "INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, "
         "score, level, verified) "
         "VALUES (" +
         n + ", 'd" + n + "', 't', 'P" + n + "', 'seed 1', " + std::to_string(verified) + ", '" +
         state + "', " + std::to_string(rules) + ", 100, " + std::to_string(score) + ", 2, " +
         std::to_string(verified) + ");\n";
}

std::vector<int64_t> ids(const json& board) {
  std::vector<int64_t> out;
  for (const json& r : board["runs"]) out.push_back(r["id"].get<int64_t>());
  return out;
}

class BoardRanking : public BoardTest {};

TEST_P(BoardRanking, OrdersByScoreThenByWhoWasVerifiedFirst) {
  auto board = startBoard({});  // makes the schema
  const int64_t monday = thisMonday();
  const int rules = httpRequest(board->port(), "GET", "/api/v1/").json()["rules"];
  sql(row(1, "accepted", rules, 50, monday + 3000) +  // ties with 2, verified later
      row(2, "accepted", rules, 50, monday + 2000) +
      row(3, "accepted", rules, 90, monday - kDay) +  // last Sunday: not this week
      row(4, "accepted", rules, 70, monday + 1) +
      row(5, "rejected", rules, 99, monday + 5) +  // never on a board
      row(6, "pending", rules, 98, monday + 6) +
      row(7, "accepted", rules + 1, 97, monday + 7) +  // another rules version
      row(8, "accepted", rules, 50, monday + 2000));   // same time as 2: the smaller id first
  const json all = httpRequest(board->port(), "GET", "/api/v1/board").json();
  EXPECT_EQ((std::vector<int64_t>{3, 4, 2, 8, 1}), ids(all)) << all;
  for (size_t i = 0; i < all["runs"].size(); ++i)
    EXPECT_EQ(static_cast<int>(i) + 1, all["runs"][i]["rank"]);
  EXPECT_EQ("P3", all["runs"][0]["name"]);
  EXPECT_EQ(90, all["runs"][0]["score"]);
  EXPECT_EQ(2, all["runs"][0]["level"]);
  EXPECT_EQ((std::vector<int64_t>{4, 2, 8, 1}),
            ids(httpRequest(board->port(), "GET", "/api/v1/board?period=week").json()));
  const json page = httpRequest(board->port(), "GET", "/api/v1/board?limit=2&offset=2").json();
  EXPECT_EQ((std::vector<int64_t>{2, 8}), ids(page));
  EXPECT_EQ(3, page["runs"][0]["rank"]);

  // A run's own status names its place on both boards.
  const json mine = httpRequest(board->port(), "GET", "/api/v1/runs/1").json();
  EXPECT_EQ(5, mine["rank"]);
  EXPECT_EQ(4, mine["weekRank"]);
  EXPECT_TRUE(httpRequest(board->port(), "GET", "/api/v1/runs/3").json()["weekRank"].is_null());
  EXPECT_EQ(404, httpRequest(board->port(), "GET", "/api/v1/board/around/3?period=week").status);
  EXPECT_EQ(404, httpRequest(board->port(), "GET", "/api/v1/board/around/5").status);
  EXPECT_EQ(404, httpRequest(board->port(), "GET", "/api/v1/board/around/7").status);
}

// Around a run: five above it and five below, fewer at either end.
TEST_P(BoardRanking, AroundARunShowsFiveEitherSide) {
  auto board = startBoard({});
  const int rules = httpRequest(board->port(), "GET", "/api/v1/").json()["rules"];
  std::string rows;
  for (int i = 1; i <= 20; ++i)
    rows += row(i, "accepted", rules, 1000 - i, thisMonday() + i);  // id i ranks i
  sql(rows);
  const struct {
    int id;
    int first;
    int last;
  } cases[] = {{10, 5, 15}, {1, 1, 6}, {3, 1, 8}, {20, 15, 20}};
  for (const auto& c : cases) {
    const json around =
        httpRequest(board->port(), "GET", "/api/v1/board/around/" + std::to_string(c.id)).json();
    std::vector<int64_t> expected;
    for (int i = c.first; i <= c.last; ++i) expected.push_back(i);
    EXPECT_EQ(expected, ids(around)) << "around " << c.id << ": " << around;
    EXPECT_EQ(c.first, around["runs"][0]["rank"]);
  }
}

// Every accepted run's rank, week rank and window, checked against the order
// of the boards themselves (`limit` makes each reading a page of its own, not
// one the board kept from before).
void expectRanksAsListed(int port, int limit) {
  const std::string page = "&limit=" + std::to_string(limit);
  const json all = httpRequest(port, "GET", "/api/v1/board?period=all" + page).json();
  const json week = httpRequest(port, "GET", "/api/v1/board?period=week" + page).json();
  const std::vector<int64_t> allIds = ids(all);
  const std::vector<int64_t> weekIds = ids(week);
  ASSERT_LT(allIds.size(), static_cast<size_t>(limit)) << "the whole board fits on the page";
  const auto window = [](const std::vector<int64_t>& order, size_t at) {
    const size_t first = at > 5 ? at - 5 : 0;
    return std::vector<int64_t>(
        order.begin() + static_cast<std::ptrdiff_t>(first),
        order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), at + 6)));
  };
  for (size_t at = 0; at < allIds.size(); ++at) {
    const std::string id = std::to_string(allIds[at]);
    const json status = httpRequest(port, "GET", "/api/v1/runs/" + id).json();
    EXPECT_EQ(static_cast<int64_t>(at) + 1, status["rank"]) << status;
    const auto inWeek = std::find(weekIds.begin(), weekIds.end(), allIds[at]);
    if (inWeek == weekIds.end()) {
      EXPECT_TRUE(status["weekRank"].is_null()) << status;
      continue;
    }
    const size_t weekAt = static_cast<size_t>(inWeek - weekIds.begin());
    EXPECT_EQ(static_cast<int64_t>(weekAt) + 1, status["weekRank"]) << status;
    for (const auto& [period, order, place] :
         {std::tuple{"all", allIds, at}, std::tuple{"week", weekIds, weekAt}}) {
      const json around =
          httpRequest(port, "GET", "/api/v1/board/around/" + id + "?period=" + period).json();
      EXPECT_EQ(window(order, place), ids(around)) << period << " around " << id;
      EXPECT_EQ(static_cast<int64_t>(place > 5 ? place - 5 : 0) + 1, around["runs"][0]["rank"]);
    }
  }
}

// Scores on every edge of the counts' spans (31, 32, 1023, 1024, the top),
// ties of score and of time, runs of other weeks, states and rules.
TEST_P(BoardRanking, RanksFromTheCountsAreTheBoardsOwnOrder) {
  auto board = startBoard({});
  const int rules = httpRequest(board->port(), "GET", "/api/v1/").json()["rules"];
  const int64_t monday = thisMonday();
  const int scores[] = {0,    0,    1,    31,   32,   33,   63,    64,    1023,  1024,  1025,
                        2047, 2048, 5000, 5000, 5000, 5001, 31743, 31744, 32766, 32767, 32767};
  std::string rows;
  int64_t id = 100;
  for (int score : scores) {
    // Every third one last week; every fifth verified at the same time as the one before.
    const int64_t verified = id % 3 == 0 ? monday - kDay + id : monday + (id / 5) * 1000;
    rows += row(id++, "accepted", rules, score, verified);
  }
  rows += row(id++, "rejected", rules, 5000, monday + 1);
  rows += row(id++, "pending", rules, 1024, monday);
  rows += row(id++, "accepted", rules + 1, 1024, monday);
  sql(rows);
  expectRanksAsListed(board->port(), 100);
  // Runs leave the board (hidden, or deleted) and one's score changes: the
  // counts follow every change of a row, however it is made.
  sql("UPDATE runs SET state = 'rejected' WHERE id IN (103, 110, 120);"
      "DELETE FROM runs WHERE id = 114;"
      "UPDATE runs SET score = 1024 WHERE id = 101;"
      "UPDATE runs SET state = 'accepted', score = 77, verified = " +
      std::to_string(monday + 5) + " WHERE state = 'pending';");
  expectRanksAsListed(board->port(), 99);
}

// A ticket lasts a day; a week after that the board forgets it.
TEST_P(BoardRanking, AnExpiredTicketIsRefusedAndAForgottenOneIsUnknown) {
  startBoard({})->stop();  // makes the schema
  const auto ticket = [](const char* name, int64_t expires) {
    return std::string("INSERT INTO tickets (ticket, seed, rules, issued, expires) VALUES ('") +
           name + "', 31, 1, " + std::to_string(expires - kDay) + ", " + std::to_string(expires) +
           ");\n";
  };
  const std::string yesterday(32, 'a');
  const std::string lastMonth(32, 'b');
  sql(ticket(yesterday.c_str(), microsecondsNow() - kDay) +
      ticket(lastMonth.c_str(), microsecondsNow() - 30 * kDay));
  auto board = startBoard({"--real-time-scale", "0"});
  for (const auto& [t, code] :
       {std::pair{yesterday, "expired-ticket"}, std::pair{lastMonth, "unknown-ticket"}}) {
    const HttpReply sent =
        postJson(board->port(), "/api/v1/runs",
                 {{"ticket", t}, {"name", "Rex"}, {"recording", lostGameRecording() + "# " + t}});
    ASSERT_EQ(202, sent.status) << sent.body;
    EXPECT_EQ(code, waitForVerdict(board->port(), sent.json()["id"])["code"]) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardRanking, ZD_BOARD_BACKENDS);

}  // namespace
