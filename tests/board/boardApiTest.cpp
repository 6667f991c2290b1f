// The board's API over real HTTP on a real database: tickets, runs ranked
// with the score their replay reaches, the boards, and every refusal.
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "board/boardFixture.h"
#include "support/caseNames.h"

namespace {

using nlohmann::json;

// Sends one run and returns its id, or 0 when the answer carries none. Status 202 says only that
// the run was taken in; whether it ranks is learnt later through waitForVerdict. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
int64_t sendRun(int port, const std::string& ticket, const std::string& name,
                const std::string& recording) {
  const HttpReply reply = postJson(port, "/api/v1/runs",
                                   {{"ticket", ticket}, {"name", name}, {"recording", recording}});
  EXPECT_EQ(202, reply.status) << reply.body;
  const json body = reply.json();
  // The object check comes first because looking up a key in any other JSON type throws.
  return body.is_object() && body["id"].is_number_integer() ? body["id"].get<int64_t>() : 0;
}

// The tests of this fixture run once for each entry of ZD_BOARD_BACKENDS, see the end of the file.
// The other suites here start their own board on a board.sqlite file.
class BoardApi : public BoardTest {};

TEST_P(BoardApi, AnswersWithItsRulesAndGivesDayLongTicketsWithFreshSeeds) {
  auto board = startBoard({});
  const json service = httpRequest(board->port(), "GET", "/api/v1/").json();
  EXPECT_EQ("zelbydog-board", service["service"]);
  EXPECT_TRUE(service["rules"].is_number_integer());
  const json a = takeTicket(board->port());
  const json b = takeTicket(board->port());
  // regex_match must cover the whole string, so exactly 32 lower-case hex digits pass. The refusal
  // cases below rely on that form: 32 times 'G' is a bad field, while 32 times 'a' is well formed
  // but unknown.
  EXPECT_TRUE(std::regex_match(a["ticket"].get<std::string>(), std::regex("[0-9a-f]{32}"))) << a;
  EXPECT_NE(a["ticket"], b["ticket"]);
  EXPECT_NE(a["seed"], b["seed"]) << "two seeds alike: 1 in 4 billion, or not random";
  EXPECT_EQ(service["rules"], a["rules"]);
  // Zeroed first, because strptime fills only the fields its format names and timegm reads the
  // others too.
  std::tm issued{}, expires{};
  strptime(a["issued"].get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%SZ", &issued);
  strptime(a["expires"].get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%SZ", &expires);
  // 24 * 60 * 60 = 86400 seconds. timegm takes both times as UTC, so the local time zone and its
  // clock changes cannot shift the difference.
  EXPECT_EQ(86400, timegm(&expires) - timegm(&issued));
}

// The run ranks the score the replay reaches, as zelbydog-headless --games
// computes it for the same recording; sent again it is the same run.
TEST_P(BoardApi, ARunIsRankedWithTheScoreItsReplayReaches) {
  auto board = startBoard({"--ticket-seeds", "31", "--real-time-scale", "0"});
  const std::string ticket = takeTicket(board->port())["ticket"];
  const std::string recording = lostGameRecording();
  const json games = headlessGames(recording);
  ASSERT_GT(bestScore(games), 0) << games;

  const int64_t id = sendRun(board->port(), ticket, "Rex", recording);
  json verdict = waitForVerdict(board->port(), id);
  ASSERT_EQ("accepted", verdict["status"]) << verdict;
  EXPECT_EQ(bestScore(games), verdict["score"]);
  EXPECT_EQ(games["frames"], verdict["frames"]);
  EXPECT_EQ(games["games"][0]["level"], verdict["level"]);
  EXPECT_EQ(1, verdict["rank"]);
  EXPECT_EQ(1, verdict["weekRank"]);
  ASSERT_EQ(1u, httpRequest(board->port(), "GET", "/api/v1/board").json()["runs"].size());
  EXPECT_EQ(id, sendRun(board->port(), ticket, "Other", recording))
      << "the same recording is the same run";

  // Its recording comes back byte for byte, cacheable for good.
  const HttpReply stored =
      httpRequest(board->port(), "GET", "/api/v1/runs/" + std::to_string(id) + "/recording");
  EXPECT_EQ(200, stored.status);
  EXPECT_EQ(recording, stored.body);
  EXPECT_NE(std::string::npos, stored.headers.at("cache-control").find("immutable"));
  const HttpReply again =
      httpRequest(board->port(), "GET", "/api/v1/runs/" + std::to_string(id) + "/recording", "",
                  {"If-None-Match: " + stored.headers.at("etag")});
  EXPECT_EQ(304, again.status);

  // The same game on another ticket (another player dealt the same seed):
  // equal scores rank the earlier verified first.
  const std::string another = takeTicket(board->port())["ticket"];
  const int64_t later = sendRun(board->port(), another, "Bo", recording + "# once more\n");
  ASSERT_EQ("accepted", waitForVerdict(board->port(), later)["status"]);
  // Read at once: a board kept from before the verdict is not shown.
  const json top = httpRequest(board->port(), "GET", "/api/v1/board").json();
  ASSERT_EQ(2u, top["runs"].size()) << top;
  EXPECT_EQ(id, top["runs"][0]["id"]);
  EXPECT_EQ("Rex", top["runs"][0]["name"]);
  EXPECT_EQ(2, top["runs"][1]["rank"]);
  EXPECT_EQ(later, top["runs"][1]["id"]);
  json week = httpRequest(board->port(), "GET", "/api/v1/board?period=week").json();
  week["period"] = "all";
  EXPECT_EQ(top, week) << "both were verified this week";
}

// What a player could change in a recording: each is refused with its reason,
// or ranked with the score its replay really reaches.
struct Tampering {
  const char* what;
  // Takes the untouched recording and returns the text that is sent in its place.
  std::function<std::string(const std::string&)> change;
  bool secondTicket;  // sent on the ticket dealt seed 5 rather than 31
  const char* code;   // "": ranked with what the replay reaches
};

// gtest finds this by argument-dependent lookup and prints the case by its description; without it
// a failure would show the struct's raw bytes.
void PrintTo(const Tampering& t, std::ostream* os) { *os << t.what; }

// Inserts idle time: each event at frame "from" or later moves back by "by" frames, and the total
// grows by the same amount so the two still agree. With 200 and 45, "130 down Down" stays where it
// is, an event at 200 moves to 245, and "frames 940" becomes "frames 985". Lines of any other form
// pass unchanged.
std::string shiftedFrom(const std::string& recording, int from, int by) {
  std::string out;
  std::istringstream lines(recording);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    // The match has to be tested before stoi, since m[1] holds a number only after a match.
    if (std::regex_match(line, m, std::regex("([0-9]+) (.*)")) && std::stoi(m[1]) >= from) {
      // m refers to characters inside line, so the new text is built in full before the assignment
      // replaces them.
      line = std::to_string(std::stoi(m[1]) + by) + " " + m[2].str();
    } else if (std::regex_match(line, m, std::regex("frames ([0-9]+)"))) {
      line = "frames " + std::to_string(std::stoi(m[1]) + by);
    }
    out += line + "\n";
  }
  return out;
}

// Drops the events from frame "from" up to but not including "to". Later events keep their numbers
// and the "frames" line keeps its total, so time is not shortened; the keys pressed or released in
// that stretch are simply missing. With 300 and 420, an event at 300 goes and one at 420 stays.
std::string withoutFrames(const std::string& recording, int from, int to) {
  std::string out;
  std::istringstream lines(recording);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, std::regex("([0-9]+) .*")) && std::stoi(m[1]) >= from &&
        std::stoi(m[1]) < to)
      continue;
    out += line + "\n";
  }
  return out;
}

// Each case starts its own board on its own database, so the seeds are dealt from the start of the
// list and no earlier run can be mistaken for this one.
class BoardTampering : public ::testing::TestWithParam<Tampering> {};

TEST_P(BoardTampering, IsRefusedWithItsReasonOrRankedAsItReallyPlays) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--ticket-seeds", "31,5", "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string first = takeTicket(board.port())["ticket"];
  const std::string second = takeTicket(board.port())["ticket"];
  const std::string recording = GetParam().change(lostGameRecording());
  ASSERT_TRUE(GetParam().secondTicket || recording != lostGameRecording())
      << "the change changed nothing";
  const int64_t id =
      sendRun(board.port(), GetParam().secondTicket ? second : first, "Rex", recording);
  json verdict = waitForVerdict(board.port(), id);
  const HttpReply kept =
      httpRequest(board.port(), "GET", "/api/v1/runs/" + std::to_string(id) + "/recording");
  if (*GetParam().code != '\0') {
    EXPECT_EQ("rejected", verdict["status"]) << verdict;
    EXPECT_EQ(GetParam().code, verdict["code"]) << verdict;
    EXPECT_FALSE(verdict["reason"].get<std::string>().empty());
    // Refused as sent, it keeps no recording; refused after its replay, it does.
    EXPECT_EQ(std::string(GetParam().code) == "no-finished-game" ? 200 : 404, kept.status)
        << kept.body;
    EXPECT_EQ(id, sendRun(board.port(), first, "Rex", recording)) << "sent again, the same run";
    return;
  }
  EXPECT_EQ(recording, kept.body);
  const int reached = bestScore(headlessGames(recording));
  if (reached < 0) {
    EXPECT_EQ("no-finished-game", verdict["code"]) << verdict;
  } else {
    EXPECT_EQ("accepted", verdict["status"]) << verdict;
    EXPECT_EQ(reached, verdict["score"]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardTampering,
    ::testing::Values(
        Tampering{"a key moved",
                  [](const std::string& r) {
                    return std::regex_replace(r, std::regex("\n130 down Down\n"),
                                              "\n127 down Down\n");
                  },
                  false, ""},
        Tampering{"frames removed", [](const std::string& r) { return withoutFrames(r, 300, 420); },
                  false, ""},
        Tampering{"frames added", [](const std::string& r) { return shiftedFrom(r, 200, 45); },
                  false, ""},
        Tampering{"only its first frames",
                  [](const std::string& r) {
                    return std::regex_replace(withoutFrames(r, 200, 100000),
                                              std::regex("frames 940"), "frames 200");
                  },
                  false, "no-finished-game"},
        Tampering{"the seed changed", [](const std::string& r) { return withSeed(r, 32); }, false,
                  "wrong-seed"},
        Tampering{"no seed",
                  [](const std::string& r) {
                    return std::regex_replace(r, std::regex("\nseed 31\n"), "\n");
                  },
                  false, "wrong-seed"},
        Tampering{"another ticket's seed", [](const std::string& r) { return r; }, true,
                  "wrong-seed"},
        Tampering{"other rules",
                  [](const std::string& r) {
                    return std::regex_replace(r, std::regex("rules 1"), "rules 2");
                  },
                  false, "wrong-rules"},
        Tampering{
            "no rules",
            [](const std::string& r) { return std::regex_replace(r, std::regex("rules 1\n"), ""); },
            false, "wrong-rules"},
        Tampering{"a line that does not read",
                  [](const std::string& r) { return r + "941 sideways Left\n"; }, false,
                  "bad-line"},
        Tampering{"comments past the cap",
                  [](const std::string& r) { return r + "# " + std::string(1100, 'x') + "\n"; },
                  false, "bad-line"},
        Tampering{"longer than four hours",
                  [](const std::string& r) {
                    return std::regex_replace(r, std::regex("frames 940"), "frames 464517");
                  },
                  false, "too-long"}),
    zdtest::CaseName());

TEST(BoardRealTime, ARunSentSoonerThanItsFramesTakeIsRefused) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--ticket-seeds", "31"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string ticket = takeTicket(board.port())["ticket"];
  const int64_t id = sendRun(board.port(), ticket, "Rex", lostGameRecording());
  json verdict = waitForVerdict(board.port(), id);
  EXPECT_EQ("faster-than-real-time", verdict["code"]) << verdict;
  EXPECT_NE(std::string::npos, verdict["reason"].get<std::string>().find("940 frames")) << verdict;
}

TEST(BoardTickets, AnUnknownTicketIsRefused) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  // The ticket has the right form but was never dealt, so the request itself is taken with 202 and
  // the refusal comes as a verdict. A malformed ticket gets 400 straight away, as the cases below
  // show.
  const int64_t id = sendRun(board.port(), std::string(32, 'a'), "Rex", lostGameRecording());
  EXPECT_EQ("unknown-ticket", waitForVerdict(board.port(), id)["code"]);
}

// Requests that are not runs at all get their status and reason at once.
struct BadRequest {
  const char* what;
  std::string method;
  std::string path;
  std::string body;
  // Whole header lines, "Name: value", as httpRequest sends them.
  std::vector<std::string> headers;
  int status;
  // The short code in the answer's "error" field; the text for people is in "reason", which the
  // test only requires to be present.
  const char* error;
};

void PrintTo(const BadRequest& r, std::ostream* os) { *os << r.what; }

class BoardRefusals : public ::testing::TestWithParam<BadRequest> {};

const char* const kJson = "Content-Type: application/json";
// A request that is in order except for what the case changes. The default ticket is well formed
// though never dealt, which is enough to be taken in, so a 400 can only come from the name or
// ticket passed here.
std::string runBody(const std::string& name, const std::string& ticket = std::string(32, 'b')) {
  return json{{"ticket", ticket}, {"name", name}, {"recording", "seed 1\n"}}.dump();
}

TEST_P(BoardRefusals, AnswerWithTheirStatusAndReason) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {});
  ASSERT_TRUE(board.running()) << board.log();
  const BadRequest& r = GetParam();
  const HttpReply reply = httpRequest(board.port(), r.method, r.path, r.body, r.headers);
  EXPECT_EQ(r.status, reply.status) << reply.body;
  // value() gives "" when the field is absent, so a missing code shows up as a failed comparison
  // and not as an exception.
  EXPECT_EQ(r.error, reply.json().value("error", "")) << reply.body;
  EXPECT_FALSE(reply.json().value("reason", "").empty()) << reply.body;
}

// Most cases break one thing in an otherwise sound request. "not sent as JSON" carries a body that
// BoardLimits gets accepted under the JSON type, so the type alone decides. "a body past the cap"
// declares 4194305 bytes (4 MiB and one) but sends none, so the answer has to come from the
// header. The accented name is valid UTF-8, which dump() requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardRefusals,
    ::testing::Values(
        BadRequest{"not JSON", "POST", "/api/v1/runs", "{\"ticket\":", {kJson}, 400, "bad-json"},
        BadRequest{"not an object", "POST", "/api/v1/runs", "[1,2]", {kJson}, 400, "bad-json"},
        BadRequest{"no ticket",
                   "POST",
                   "/api/v1/runs",
                   R"({"name":"Rex","recording":"seed 1"})",
                   {kJson},
                   400,
                   "bad-field"},
        BadRequest{"a ticket of other digits",
                   "POST",
                   "/api/v1/runs",
                   runBody("Rex", std::string(32, 'G')),
                   {kJson},
                   400,
                   "bad-field"},
        BadRequest{"a name of a number",
                   "POST",
                   "/api/v1/runs",
                   R"({"ticket":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","name":7,"recording":"x"})",
                   {kJson},
                   400,
                   "bad-field"},
        BadRequest{"an empty name", "POST", "/api/v1/runs", runBody(""), {kJson}, 400, "bad-name"},
        BadRequest{"eleven characters",
                   "POST",
                   "/api/v1/runs",
                   runBody("Abcdefghijk"),
                   {kJson},
                   400,
                   "bad-name"},
        BadRequest{"a character off the keyboard",
                   "POST",
                   "/api/v1/runs",
                   runBody("Rex;"),
                   {kJson},
                   400,
                   "bad-name"},
        BadRequest{"a letter with an accent",
                   "POST",
                   "/api/v1/runs",
                   runBody("R\xc3\xa9x"),
                   {kJson},
                   400,
                   "bad-name"},
        BadRequest{
            "a leading space", "POST", "/api/v1/runs", runBody(" Rex"), {kJson}, 400, "bad-name"},
        BadRequest{"no recording",
                   "POST",
                   "/api/v1/runs",
                   R"({"ticket":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","name":"Rex"})",
                   {kJson},
                   400,
                   "bad-field"},
        BadRequest{"not sent as JSON",
                   "POST",
                   "/api/v1/runs",
                   runBody("Rex"),
                   {"Content-Type: text/plain"},
                   415,
                   "not-json"},
        BadRequest{"a body past the cap",
                   "POST",
                   "/api/v1/runs",
                   "",
                   {kJson, "Content-Length: 4194305"},
                   413,
                   "body-too-large"},
        BadRequest{"an unknown run", "GET", "/api/v1/runs/12345", "", {}, 404, "unknown-run"},
        BadRequest{
            "an id that is no number", "GET", "/api/v1/runs/12a", "", {}, 404, "unknown-run"},
        BadRequest{
            "an unknown recording", "GET", "/api/v1/runs/9/recording", "", {}, 404, "unknown-run"},
        BadRequest{
            "around an unknown run", "GET", "/api/v1/board/around/77", "", {}, 404, "unknown-run"},
        BadRequest{"an unknown API path", "GET", "/api/v1/scores", "", {}, 404, "not-found"},
        BadRequest{"runs read with GET", "GET", "/api/v1/runs", "", {}, 405, "method"},
        BadRequest{"a board of another period",
                   "GET",
                   "/api/v1/board?period=year",
                   "",
                   {},
                   400,
                   "bad-period"},
        BadRequest{"a board of no runs", "GET", "/api/v1/board?limit=0", "", {}, 400, "bad-limit"},
        BadRequest{"a board too long", "GET", "/api/v1/board?limit=101", "", {}, 400, "bad-limit"},
        BadRequest{
            "a negative offset", "GET", "/api/v1/board?offset=-1", "", {}, 400, "bad-offset"}),
    zdtest::CaseName());

// A body that says nothing of its length is cut off at the cap all the same.
TEST(BoardBodies, AChunkedBodyPastTheCapIsRefused) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {});
  ASSERT_TRUE(board.running()) << board.log();
  std::string chunked;
  const std::string piece(1 << 20, 'x');
  // Chunk sizes are written in hex: 100000 is 1 << 20, or 1048576 bytes. Five of them make
  // 5242880, more than the 4194305 already refused above when declared in Content-Length.
  for (int i = 0; i < 5; ++i) chunked += "100000\r\n" + piece + "\r\n";
  // The empty chunk ends the body properly, so its size is the only thing left to refuse.
  chunked += "0\r\n\r\n";
  const HttpReply reply = httpRequest(board.port(), "POST", "/api/v1/runs", chunked,
                                      {kJson, "Transfer-Encoding: chunked"});
  EXPECT_EQ(413, reply.status) << reply.body.substr(0, 200);
}

// Tickets and runs are counted apart: the run below is still taken after the tickets have run out.
// The requests must all fall within one minute for the counts to hold.
TEST(BoardLimits, TicketsAndRunsPerAddressAreLimitedWithRetryAfter) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(
      scratch.path(), scratch.file("board.sqlite"),
      {"--tickets-per-minute", "2", "--runs-per-minute", "1", "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  EXPECT_EQ(200, postJson(board.port(), "/api/v1/tickets", json::object()).status);
  EXPECT_EQ(200, postJson(board.port(), "/api/v1/tickets", json::object()).status);
  const HttpReply third = postJson(board.port(), "/api/v1/tickets", json::object());
  EXPECT_EQ(429, third.status);
  // Checked with ASSERT because at() would throw on a missing header.
  ASSERT_EQ(1u, third.headers.count("retry-after"));
  // A wait of 0 seconds would invite the client to try again at once.
  EXPECT_GE(std::stoi(third.headers.at("retry-after")), 1);
  // The ticket in this body was never dealt, so the run cannot rank, yet it uses up the allowance:
  // the limit counts what is sent, not what is accepted. The same body again then gets 429.
  EXPECT_EQ(202, httpRequest(board.port(), "POST", "/api/v1/runs", runBody("Rex"), {kJson}).status);
  EXPECT_EQ(429, httpRequest(board.port(), "POST", "/api/v1/runs", runBody("Rex"), {kJson}).status);
}

// A flood from many addresses fills the limiter's memory; the address that
// used its minute up is still limited (a full memory once forgot everyone).
TEST(BoardLimits, AFloodOfAddressesDoesNotResetTheLimitsOfOthers) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--tickets-per-minute", "2", "--rate-limit-addresses", "20"});
  ASSERT_TRUE(board.running()) << board.log();
  const auto ticketFrom = [&](const std::string& from) {
    return httpRequestFrom(from, board.port(), "POST", "/api/v1/tickets").status;
  };
  EXPECT_EQ(200, ticketFrom("127.0.0.2"));
  EXPECT_EQ(200, ticketFrom("127.0.0.2"));
  EXPECT_EQ(429, ticketFrom("127.0.0.2"));
  for (int i = 1; i <= 100; ++i)
    EXPECT_EQ(200, ticketFrom("127.0.1." + std::to_string(i))) << "a new address";
  EXPECT_EQ(429, ticketFrom("127.0.0.2")) << "still limited after the flood";
}

// Cheap bodies of the longest runs, from a few addresses, each on its own
// ticket: they push only their own runs back, an honest game sent after them
// is replayed before most of them, and an address past its share is told to
// come back later.
TEST(BoardQueue, LongRunsFromAFewAddressesDoNotStarveAnHonestGame) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--workers", "1", "--verify-seconds", "1", "--ticket-seeds", "31",
                      "--real-time-scale", "0", "--runs-per-minute", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const auto sendFrom = [&](const std::string& from, const std::string& ticket,
                            const std::string& recording) {
    return httpRequestFrom(
        from, board.port(), "POST", "/api/v1/runs",
        json{{"ticket", ticket}, {"name", "Rex"}, {"recording", recording}}.dump(), {kJson});
  };
  // Each takes 145 s of the queue's order: the sixth of an address reaches
  // past its 600 s share.
  std::vector<int64_t> flood;
  for (int a = 2; a <= 4; ++a) {
    const std::string from = "127.0.0." + std::to_string(a);
    const std::string ticket = takeTicket(board.port())["ticket"];
    for (int i = 0; i < 6; ++i) {
      const HttpReply reply = sendFrom(
          from, ticket,
          "version 2\nrules 1\nseed 31\nframes 464516\n# " + std::to_string(a * 10 + i) + "\n");
      ASSERT_EQ(i < 5 ? 202 : 503, reply.status) << from << " " << i << ": " << reply.body;
      if (i < 5) flood.push_back(reply.json()["id"].get<int64_t>());
    }
  }
  const std::string mine = takeTicket(board.port())["ticket"];
  const HttpReply honest = sendFrom("127.0.0.9", mine, lostGameRecording());
  ASSERT_EQ(202, honest.status) << honest.body;
  EXPECT_EQ("accepted", waitForVerdict(board.port(), honest.json()["id"], 60)["status"]);
  int waiting = 0;
  for (int64_t id : flood) {
    const json status =
        httpRequest(board.port(), "GET", "/api/v1/runs/" + std::to_string(id)).json();
    waiting += status["status"] == "pending" ? 1 : 0;
  }
  EXPECT_GE(waiting, 8) << "the honest game went before most of the flood";
}

// One worker busy with a long replay and a queue of one: the next run waits
// for room, and is told when to come back.
TEST(BoardLimits, AFullQueueAnswers503WithRetryAfter) {
  ScratchFolder scratch;
  scratch.copyGameData();
  BoardProcess board(
      scratch.path(), scratch.file("board.sqlite"),
      {"--queue", "1", "--workers", "1", "--ticket-seeds", "31", "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string ticket = takeTicket(board.port())["ticket"];
  // No key events and 30000 frames: long enough to keep the only worker busy while the next
  // request arrives, and with no finished game at its end.
  const int64_t id =
      sendRun(board.port(), ticket, "Rex", "version 2\nrules 1\nseed 31\nframes 30000\n");
  // Sent with postJson and not sendRun, which would report a failure on anything but 202.
  const HttpReply next =
      postJson(board.port(), "/api/v1/runs",
               {{"ticket", ticket}, {"name", "Bo"}, {"recording", lostGameRecording()}});
  EXPECT_EQ(503, next.status) << next.body;
  EXPECT_EQ("queue-full", next.json().value("error", ""));
  EXPECT_EQ(1u, next.headers.count("retry-after"));
  // The long replay still has to finish normally, so the wait is given more room than usual. It
  // also makes sure the worker is free before the next request.
  EXPECT_EQ("no-finished-game", waitForVerdict(board.port(), id, 120)["code"]);
  // The very run that got 503 is taken now, as its Retry-After led the client to expect.
  EXPECT_EQ(202, postJson(board.port(), "/api/v1/runs",
                          {{"ticket", ticket}, {"name", "Bo"}, {"recording", lostGameRecording()}})
                     .status);
}

// A replay that outruns its limit is stopped and its run rejected with the
// reason; no replay leaves its files behind. The replay is a stand-in that
// never ends: the game itself has become too quick to outrun a second.
TEST(BoardLimits, AReplayPastItsTimeIsRejectedAndLeavesNothing) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const std::string endless = scratch.file("endless-headless");
  writeText(endless, "#!/bin/sh\nwhile :; do :; done\n");
  chmod(endless.c_str(), 0755);
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"),
                     {"--headless", endless, "--verify-seconds", "1", "--ticket-seeds", "31",
                      "--real-time-scale", "0"});
  ASSERT_TRUE(board.running()) << board.log();
  const std::string ticket = takeTicket(board.port())["ticket"];
  const int64_t id =
      sendRun(board.port(), ticket, "Rex", "version 2\nrules 1\nseed 31\nframes 464516\n");
  json verdict = waitForVerdict(board.port(), id, 60);
  EXPECT_EQ("replay-failed", verdict["code"]) << verdict;
  EXPECT_NE(std::string::npos, verdict["reason"].get<std::string>().find("time")) << verdict;
  EXPECT_EQ(200, httpRequest(board.port(), "GET", "/api/v1/").status) << "the board goes on";
  // The board's scratch holds its lock and its workers' folders, empty between replays.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
    const std::string path = entry.path().string();
    if (path.find("/zelbydog-board-replays-") != std::string::npos && entry.is_regular_file() &&
        entry.path().filename() != "lock") {
      left.push_back(path);
    }
  }
  EXPECT_EQ(std::vector<std::string>{}, left);
}

// A run rejected after its replay keeps its recording for an hour, the three
// latest of a ticket at most; a board starting (or sweeping) drops the rest.
TEST_P(BoardApi, RejectedRunsKeepTheirRecordingsOnlyForAWhile) {
  auto board = startBoard({"--ticket-seeds", "31", "--real-time-scale", "0", "--workers", "1",
                           "--runs-per-minute", "0"});
  const std::string ticket = takeTicket(board->port())["ticket"];
  const std::string other = takeTicket(board->port())["ticket"];
  std::vector<int64_t> ids;
  for (int i = 0; i < 6; ++i) {
    const std::string recording =
        "version 2\nrules 1\nseed 31\nframes 200\n# " + std::to_string(i) + "\n";
    ids.push_back(sendRun(board->port(), i < 5 ? ticket : other, "Rex", recording));
    ASSERT_EQ("no-finished-game", waitForVerdict(board->port(), ids.back())["code"]);
  }
  const auto kept = [&](int64_t id) {
    return httpRequest(board->port(), "GET", "/api/v1/runs/" + std::to_string(id) + "/recording")
        .status;
  };
  for (int64_t id : ids) EXPECT_EQ(200, kept(id)) << "watchable while the board runs";
  ASSERT_EQ(0, board->stop());
  // The other ticket's run was verified two hours ago.
  sql("UPDATE runs SET verified = verified - 7200000000 WHERE id = " + std::to_string(ids[5]));
  board = startBoard({});
  for (size_t i = 0; i < ids.size(); ++i) {
    const bool keeps = i >= 2 && i < 5;
    const HttpReply reply =
        httpRequest(board->port(), "GET", "/api/v1/runs/" + std::to_string(ids[i]) + "/recording");
    EXPECT_EQ(keeps ? 200 : 404, reply.status) << i;
    if (!keeps) {
      EXPECT_EQ("no-recording", reply.json().value("error", "")) << i;
    }
    EXPECT_EQ("no-finished-game", waitForVerdict(board->port(), ids[i])["code"])
        << "its verdict stays";
  }
}

// Runs only the BoardApi tests on each database; the suites above that start their own
// BoardProcess are not repeated.
INSTANTIATE_TEST_SUITE_P(Databases, BoardApi, ZD_BOARD_BACKENDS);

}  // namespace
