// The board's keeper: zelbydog-board admin on the database of a running
// board, seen from the board's own API. A hidden run leaves every board, its
// rank and the API until it is put back; pruning drops old recordings but
// those of each board's best and of hidden runs; every action is logged with
// its reason.
#include <chrono>
#include <filesystem>
#include <thread>

#include "board/boardFixture.h"

namespace {

using nlohmann::json;

// A run written straight into the table, skipping upload and replay. Its times are microseconds
// since the epoch, and its score counts only when the state is "accepted".
struct Row {
  int64_t id;
  const char* state;
  const char* name;
  int score;
  int64_t sent;
  int64_t verified;
};

// Builds one whole statement ending in a newline, so that several can be joined into a single
// script. Digest and recording are derived from the id and so differ from row to row: run 7 gets
// 'd7' and 'seed 7'. A state other than "accepted" stores a NULL score. The name is pasted in
// unescaped, so it must hold no single quote.
std::string insert(const Row& r, int rules) {
  const std::string n = std::to_string(r.id);
  const std::string score = std::string(r.state) == "accepted" ? std::to_string(r.score) : "NULL";
  return "INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames, "
         "score, level, verified) VALUES (" +
         n + ", 'd" + n + "', 't', '" + r.name + "', 'seed " + n + "', " + std::to_string(r.sent) +
         ", '" + r.state + "', " + std::to_string(rules) + ", 100, " + score + ", 2, " +
         std::to_string(r.verified) + ");\n";
}

// Inside single quotes the shell takes each character literally, except the quote itself. That one
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Keeps the order of the reply, so comparing with a list checks the ranking as well as who is on
// the board.
std::vector<int64_t> ids(const json& board) {
  std::vector<int64_t> out;
  for (const json& r : board["runs"]) out.push_back(r["id"].get<int64_t>());
  return out;
}

class BoardModeration : public BoardTest {
 protected:
  // zelbydog-board admin on this test's database.
  RunResult admin(const std::vector<std::string>& arguments) {
    // The time limit makes a hung command fail its test instead of blocking the whole suite.
    std::string command = "timeout -s KILL 60 " + shellWord(ZD_BOARD_EXE) + " admin --database " +
                          shellWord(database);
    for (const std::string& a : arguments) command += " " + shellWord(a);
    // Each call overwrites the same two files; the result holds copies of their text, so an
    // earlier result outlives the next call.
    command +=
        " >" + shellWord(scratch.file("admin.out")) + " 2>" + shellWord(scratch.file("admin.err"));
    // This is a wait status, not an exit code. A shell ended by a signal gives -1, which matches
    // none of the statuses the tests expect.
    const int status = std::system(command.c_str());
    return RunResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                     readText(scratch.file("admin.out")), readText(scratch.file("admin.err"))};
  }
  // Asks the running board which rules version it serves. Rows stored with that number rank on its
  // boards; the tests use the number plus one for runs it must leave alone.
  int rules(const BoardProcess& board) {
    return httpRequest(board.port(), "GET", "/api/v1/").json()["rules"];
  }
};

TEST_P(BoardModeration, AHiddenRunLeavesEveryBoardAndTheApiUntilItIsPutBack) {
  auto board = startBoard({});
  const int64_t monday = thisMonday();
  std::string rows;
  // Scores fall as ids rise and all times lie just inside this week, so the accepted runs 1, 2, 3,
  // 4 and 6 start at ranks 1 to 5 on both boards. Run 5 is rejected and has no rank.
  for (const Row& r : {Row{1, "accepted", "Ann", 90, monday + 1, monday + 1},
                       Row{2, "accepted", "Cheat", 80, monday + 2, monday + 2},
                       Row{3, "accepted", "Bob", 70, monday + 3, monday + 3},
                       Row{4, "accepted", "Cheat", 60, monday + 4, monday + 4},
                       Row{5, "rejected", "Cheat", 0, monday + 5, monday + 5},
                       Row{6, "accepted", "Dan", 50, monday + 6, monday + 6}})
    rows += insert(r, rules(*board));
  sql(rows);
  const int port = board->port();

  RunResult done = admin({"hide", "2", "--reason", "played by a bot"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  // Confirmations come on standard error, which leaves standard output to the data that board,
  // list and log print.
  EXPECT_NE(std::string::npos, done.errors.find("played by a bot")) << done.errors;
  for (const char* path : {"/api/v1/runs/2", "/api/v1/runs/2/recording", "/api/v1/board/around/2",
                           "/api/v1/board/around/2?period=week"}) {
    const HttpReply reply = httpRequest(port, "GET", path);
    EXPECT_EQ(404, reply.status) << path;
    EXPECT_EQ("unknown-run", reply.json()["error"]) << path;
  }
  const HttpReply all = httpRequest(port, "GET", "/api/v1/board");
  // Without run 2 the scores 90, 70, 60 and 50 remain, in that order.
  EXPECT_EQ((std::vector<int64_t>{1, 3, 4, 6}), ids(all.json()));
  const json third = httpRequest(port, "GET", "/api/v1/runs/3").json();
  // Bob's 70 was third behind 90 and 80; with the 80 hidden only Ann is ahead of him, this week as
  // well as of all time.
  EXPECT_EQ(2, third["rank"]) << third;
  EXPECT_EQ(2, third["weekRank"]) << third;
  // The keeper's print is the API's answer.
  done = admin({"board"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  EXPECT_EQ(all.body + "\n", done.output);
  done = admin({"list", "--state", "hidden"});
  EXPECT_EQ(0, done.exitStatus) << done.errors;
  // The leading newline ties the match to the start of a line, so that an id merely ending in 2
  // cannot pass for run 2.
  EXPECT_NE(std::string::npos, done.output.find("\n2\thidden\t80\t")) << done.output;

  // Every run of a name, whatever its state; then one put back as it was.
  done = admin({"hide-name", "Cheat", "--reason", "one cheater"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  EXPECT_EQ(404, httpRequest(port, "GET", "/api/v1/runs/5").status);
  // Runs 2, 4 and 5 are hidden now, so only 90 and 70 stand above Dan's 50.
  EXPECT_EQ(3, httpRequest(port, "GET", "/api/v1/runs/6").json()["rank"]);
  // Each run returns to the state it had before: 2 to accepted, 5 to rejected. Run 4 is not named
  // and stays hidden.
  done = admin({"unhide", "2", "5", "--reason", "a fair player after all"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  EXPECT_EQ(2, httpRequest(port, "GET", "/api/v1/runs/2").json()["rank"]);
  EXPECT_EQ("rejected", httpRequest(port, "GET", "/api/v1/runs/5").json()["status"]);
  EXPECT_EQ(404, httpRequest(port, "GET", "/api/v1/runs/4").status);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the board's page cache
  EXPECT_EQ((std::vector<int64_t>{1, 2, 3, 6}),
            ids(httpRequest(port, "GET", "/api/v1/board?period=week").json()));

  // The log keeps each action with its reason, newest first.
  done = admin({"log"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  // An entry holds the command, what it was given, how many runs it changed and the reason. The
  // count for hide-name is 2, not 3, because run 2 was already hidden by then.
  const size_t unhidden = done.output.find("\tunhide\t2 5\t2\ta fair player after all\n");
  const size_t named = done.output.find("\thide-name\tCheat\t2\tone cheater\n");
  const size_t hidden = done.output.find("\thide\t2\t1\tplayed by a bot\n");
  // A text that is not found gives npos, the largest value. The strict order together with the
  // last check therefore proves that all three entries are there.
  EXPECT_TRUE(unhidden < named && named < hidden && hidden != std::string::npos) << done.output;
}

// Exit status 2 means the command line itself was wrong; 1 means it was well formed but could not
// be carried out on this database.
TEST_P(BoardModeration, RefusesWhatItCannotDoAndSaysWhy) {
  auto board = startBoard({});
  sql(insert(Row{1, "accepted", "Ann", 90, microsecondsNow(), microsecondsNow()}, rules(*board)));
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } cases[] = {
      {{"hide", "1"}, 2, "needs --reason"},
      {{"hide", "--reason", "x"}, 2, "run ids"},
      {{"hide", "98", "99", "--reason", "x"}, 1, "2 of the 2 runs"},
      {{"unhide", "1", "--reason", "x"}, 1, "1 of the 1 runs"},  // it is not hidden
      {{"prune", "--days", "0", "--reason", "x"}, 2, "--days N"},
      {{"list", "--state", "lost"}, 2, "no such state"},
      {{"list", "--from", "yesterday"}, 2, "YYYY-MM-DD"},
      {{"erase", "1"}, 2, "unknown command"},
      {{"board", "--period", "year"}, 2, "bad-period"},
  };
  for (const auto& c : cases) {
    const RunResult done = admin(c.arguments);
    EXPECT_EQ(c.status, done.exitStatus) << c.arguments[0] << ": " << done.errors;
    // The text is looked for in both streams, so a case need not say which one carries it.
    EXPECT_NE(std::string::npos, (done.errors + done.output).find(c.says))
        << c.arguments[0] << ": " << done.errors << done.output;
  }
  // The run the refused actions named is as it was.
  EXPECT_EQ(1, httpRequest(board->port(), "GET", "/api/v1/runs/1").json()["rank"]);
  // A mistyped database is not made.
  const std::string missing = database + "-missing";
  // Only SQLite's database is a path whose absence can be checked on disk. Changing the member
  // affects later admin() calls alone, as the running board got its path when it started.
  if (!GetParam().postgres) {
    database = missing;
    EXPECT_EQ(1, admin({"list"}).exitStatus);
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

// Runs the board failed to replay go back in the queue (of another rules
// version here, so that no board takes them up while the test looks).
TEST_P(BoardModeration, RequeuedRunsWaitAgain) {
  auto board = startBoard({});
  const int v = rules(*board) + 1;
  // One run for each outcome: a board error, a failed replay and an accepted run. insert() writes
  // no code, so the rejection gets its code from the UPDATE.
  sql(insert(Row{10, "board-error", "A", 0, microsecondsNow(), microsecondsNow()}, v) +
      insert(Row{11, "rejected", "B", 0, microsecondsNow(), microsecondsNow()}, v) +
      "UPDATE runs SET code = 'replay-failed' WHERE id = 11;\n" +
      insert(Row{12, "accepted", "C", 5, microsecondsNow(), microsecondsNow()}, v));
  const int port = board->port();
  RunResult done = admin({"requeue", "board-error", "--reason", "the disk is mended"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  EXPECT_NE(std::string::npos, done.errors.find("1 runs back in the queue")) << done.errors;
  EXPECT_EQ("pending", httpRequest(port, "GET", "/api/v1/runs/10").json()["status"]);
  // Requeueing board errors must not touch a rejection.
  EXPECT_EQ("rejected", httpRequest(port, "GET", "/api/v1/runs/11").json()["status"]);
  done = admin({"requeue", "replay-failed", "11", "12", "--reason", "an old board's fault"});
  // The command does what it can and still reports failure: 11 goes back in the queue while 12
  // makes the status 1. The log below accordingly counts one run.
  EXPECT_EQ(1, done.exitStatus) << "12 was never rejected: " << done.errors;
  EXPECT_EQ("pending", httpRequest(port, "GET", "/api/v1/runs/11").json()["status"]);
  EXPECT_EQ("accepted", httpRequest(port, "GET", "/api/v1/runs/12").json()["status"]);
  done = admin({"log"});
  EXPECT_NE(std::string::npos,
            done.output.find("\trequeue\treplay-failed 11 12\t1\tan old board's fault\n"))
      << done.output;
  EXPECT_EQ(2, admin({"requeue", "everything", "--reason", "x"}).exitStatus);
}

// 103 old runs on the all-time board: the 100 best keep their recordings, as
// does a low run on this week's board, a hidden one and one still pending;
// the others, and an old rejection's, go. Tickets issued that long ago go.
TEST_P(BoardModeration, PruningKeepsTheBoardsBestAndTheHiddenRecordings) {
  auto board = startBoard({});
  // Ten days is past the limit of five used in both halves of this test.
  const int64_t monday = thisMonday(), old = microsecondsNow() - 10 * kDay;
  const int v = rules(*board);
  std::string rows;
  // Scores run from 999 down to 897, so ids 1 to 100 are the hundred best. Being verified a day
  // before this Monday keeps them all off the week's board.
  for (int64_t id = 1; id <= 103; ++id)
    rows += insert(Row{id, "accepted", "P", static_cast<int>(1000 - id), old, monday - kDay}, v);
  // Sent long ago but verified this week: it is the time of the verdict that puts it on the week's
  // board, and only that saves its recording.
  rows += insert(Row{200, "accepted", "Week", 1, old, monday + 1}, v);
  rows += insert(Row{201, "rejected", "Lost", 0, old, old}, v);
  // A score of 2 is far below the hundred best, so this recording can survive only by being
  // hidden.
  rows += insert(Row{202, "accepted", "Hid", 2, old, old}, v);
  rows += insert(Row{203, "pending", "Wait", 0, old, old}, v + 1);  // no board here replays it
  rows += insert(Row{204, "accepted", "New", 3, microsecondsNow(), microsecondsNow()}, v);
  rows += "INSERT INTO tickets (ticket, seed, rules, issued, expires) VALUES ('old', 1, 1, " +
          std::to_string(old) + ", " + std::to_string(microsecondsNow() - kDay) +
          "), ('new', 1, 1, " + std::to_string(microsecondsNow()) + ", " +
          std::to_string(microsecondsNow() + kDay) + ");\n";
  sql(rows);
  ASSERT_EQ(0, admin({"hide", "202", "--reason", "review"}).exitStatus);
  const RunResult done = admin({"prune", "--days", "5", "--reason", "retention"});
  ASSERT_EQ(0, done.exitStatus) << done.errors;
  // The four are runs 101, 102 and 103 and the old rejection 201.
  EXPECT_NE(std::string::npos, done.errors.find("4 recordings dropped")) << done.errors;
  EXPECT_NE(std::string::npos, done.errors.find("1 tickets dropped")) << done.errors;
  const int port = board->port();
  // Both ends of the kept hundred, the week's run, and one too recent to prune.
  for (const int64_t id : {int64_t{1}, int64_t{100}, int64_t{200}, int64_t{204}})
    EXPECT_EQ(200,
              httpRequest(port, "GET", "/api/v1/runs/" + std::to_string(id) + "/recording").status)
        << id;
  for (const int64_t id : {int64_t{101}, int64_t{103}}) {
    const HttpReply reply =
        httpRequest(port, "GET", "/api/v1/runs/" + std::to_string(id) + "/recording");
    // The run itself is still known; only its recording is gone.
    EXPECT_EQ("no-recording", reply.json()["error"]) << id;
  }
  // The API does not show a hidden run, so the keeper's list is read instead. The limit exceeds
  // the 108 runs stored.
  const RunResult listed = admin({"list", "--limit", "1000"});
  for (const char* line : {"\n201\trejected\t", "\n202\thidden\t2\t", "\n203\tpending\t"}) {
    const size_t at = listed.output.find(line);
    ASSERT_NE(std::string::npos, at) << line << listed.output;
    // The match begins with a newline, so the search for the line's end starts one character
    // later.
    const std::string rest = listed.output.substr(at, listed.output.find('\n', at + 1) - at);
    // Comparing two truths checks both directions: 201 must show "none", and 202 and 203 must not.
    EXPECT_EQ(std::string(line).find("201") != std::string::npos,
              rest.find("\tnone\t") != std::string::npos)
        << rest;
  }

  // The board does the same by itself with --keep-recordings-days.
  board->stop();
  // Run 204 was kept only for being recent; ageing it while no board runs takes that protection
  // away.
  sql("UPDATE runs SET sent = " + std::to_string(old) + ", verified = " + std::to_string(old) +
      " WHERE id = 204;\n");
  board = startBoard({"--keep-recordings-days", "5"});
  int status = 0;
  // The board prunes in its own time, so this looks up to 100 times, a tenth of a second apart.
  for (int tries = 0; tries < 100 && status != 404; ++tries) {
    status = httpRequest(board->port(), "GET", "/api/v1/runs/204/recording").status;
    if (status != 404) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // 204 scores below the hundred best of all time, and is no longer this week's.
  EXPECT_EQ(404, status);
  EXPECT_EQ(200, httpRequest(board->port(), "GET", "/api/v1/runs/1/recording").status);
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardModeration, ZD_BOARD_BACKENDS);

}  // namespace
