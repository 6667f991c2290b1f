// What a recorded session carries and what it came to: typed characters
// replayed into the name entry, the recorded length, and --games.
#include <gtest/gtest.h>

#include <fstream>

#include "script/inputScript.h"
#include "support/headlessRun.h"

namespace {

const std::string kReplays = std::string(ZD_SOURCE_DIR) + "/tests/replays/";

// The recorded lost game, up to the name screen (frame 706 ends it).
std::string lostGameUpToTheNameScreen() {
  std::ifstream in(kReplays + "gameOverNameEntry.txt");
  std::string script;
  for (std::string line; std::getline(in, line) && line.rfind("# the game is lost", 0) != 0;) {
    script += line + "\n";
  }
  return script;
}

nlohmann::json gamesOf(const std::string& script, std::vector<std::string> more = {}) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"), script);
  std::vector<std::string> arguments{"--data",  scratch.copyGameData(),
                                     "--input", scratch.file("in.txt"),
                                     "--games", scratch.file("games.json")};
  arguments.insert(arguments.end(), more.begin(), more.end());
  const RunResult run = runHeadless(arguments);
  EXPECT_EQ(0, run.exitStatus) << run.errors;
  return readJson(scratch.file("games.json"));
}

// Characters typed on a keyboard reach the name as the desktop hands them
// over: in file order within a frame, delete included, '#' by its name.
TEST(TypedCharacters, AScriptTypesTheNameThatIsFiled) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  writeText(scratch.file("in.txt"), "version 2\n" + lostGameUpToTheNameScreen() +
                                        "720 char R\n720 char e\n721 char q\n722 char delete\n"
                                        "723 char x\n724 char space\n725 char 9\n"
                                        "740 down ButtonA\n741 up ButtonA\n");
  const RunResult run = runHeadless({"--data", data, "--input", scratch.file("in.txt"), "--state",
                                     "730:" + scratch.file("730.json"), "--frames", "760"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  const nlohmann::json state = readJson(scratch.file("730.json"));
  EXPECT_EQ("Rex 9", state["nameBuffer"].get<std::string>().substr(0, 5)) << state["nameBuffer"];
  EXPECT_EQ(std::string("Rex 9\0", 6), readText(data + "/Graph/highscore.dat").substr(0, 6));
}

TEST(TypedCharacters, BadCharacterLinesAreRefusedNamingTheLine) {
  ScratchFolder scratch;
  for (const char* line : {"3 char ab", "3 char 0x80", "3 char 0xg1", "3 char", "3 char tab"}) {
    writeText(scratch.file("in.txt"), std::string("version 2\n1 down Down\n") + line + "\n");
    const RunResult run = runHeadless({"--input", scratch.file("in.txt")});
    EXPECT_EQ(2, run.exitStatus) << line;
    EXPECT_NE(std::string::npos, run.errors.find("line 3")) << line << ": " << run.errors;
  }
}

// A table of ten 1000-point entries, as the score file holds it.
std::string tableOfThousands() {
  std::string table;
  for (int i = 0; i < 10; ++i) {
    std::string entry(20, '\0');
    entry.replace(0, 3, "Ace");
    entry[12] = static_cast<char>(1000 & 0xFF);
    entry[13] = static_cast<char>(1000 >> 8);
    table += entry;
  }
  return table;
}

// The screens after a game over follow the table: a recording that names the
// one its session started from replays from it, in the --data folder.
TEST(StartingTable, TheGameOverFollowsTheTableTheRecordingNames) {
  const struct {
    const char* what;
    bool named;
    const char* screen;
  } cases[] = {{"the game's starting table", false, "NewHighScore"},
               {"a table the score does not beat", true, "HighScores"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string data = scratch.copyGameData();
    const std::string scores = c.named ? formatScoresLine(tableOfThousands()) + "\n" : "";
    writeText(scratch.file("in.txt"), "version 2\n" + scores + lostGameUpToTheNameScreen());
    const RunResult run = runHeadless({"--data", data, "--input", scratch.file("in.txt"), "--state",
                                       "708:" + scratch.file("708.json")});
    ASSERT_EQ(0, run.exitStatus) << run.errors;
    EXPECT_EQ(c.screen, readJson(scratch.file("708.json"))["screen"]);
    if (c.named) {
      EXPECT_EQ(tableOfThousands(), readText(data + "/Graph/highscore.dat"));
    }
  }
}

// "frames N" is how long the session ran: the replay runs exactly that long,
// and an event after it cannot be part of the session.
TEST(RecordedLength, TheReplayRunsTheRecordedFrames) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"),
            "version 2\nrules 1\nseed 4\n3 down Down\n4 up Down\nframes 50\n");
  const RunResult run = runHeadless({"--input", scratch.file("in.txt"), "--timedemo"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_NE(std::string::npos, run.output.find("timedemo: 50 frames")) << run.output;

  writeText(scratch.file("late.txt"), "frames 50\n51 down Down\n");
  const RunResult late = runHeadless({"--input", scratch.file("late.txt")});
  EXPECT_EQ(2, late.exitStatus);
  EXPECT_NE(std::string::npos, late.errors.find("line 1: an event at frame 51")) << late.errors;
}

// Each game of the recorded replays as --games reports it, checked against
// the state the game itself shows on the frames the record names.
TEST(SessionGames, EachRecordedGameEndsAsTheStateShows) {
  const struct {
    const char* replay;
    const char* end;
  } cases[] = {{"gameOverNameEntry", "energy"}, {"levelNine", "menu"}, {"levelOneToTwo", "quit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replay);
    ScratchFolder scratch;
    ScratchFolder again;
    const std::string script = kReplays + c.replay + ".txt";
    const RunResult run =
        runHeadless({"--data", scratch.copyGameData(), "--input", script, "--games", "-"});
    ASSERT_EQ(0, run.exitStatus) << run.errors;
    const nlohmann::json record = nlohmann::json::parse(run.output);
    ASSERT_EQ(1u, record["games"].size()) << record;
    const nlohmann::json& played = record["games"][0];
    EXPECT_EQ(c.end, played["end"]);
    const int first = played["startFrame"];
    const int last = played["endFrame"];
    // A dump after frame F shows the screen that frame F + 1 runs.
    const auto dumpAt = [&](int frame) {
      return std::to_string(frame) + ":" + scratch.file(std::to_string(frame));
    };
    const RunResult states = runHeadless(
        {"--data", again.copyGameData(), "--input", script, "--state", dumpAt(first - 2), "--state",
         dumpAt(first - 1), "--state", dumpAt(last - 1), "--state", dumpAt(last)});
    ASSERT_EQ(0, states.exitStatus) << states.errors;
    const auto screenAfter = [&](int frame) {
      return readJson(scratch.file(std::to_string(frame)))["screen"];
    };
    EXPECT_NE("Play", screenAfter(first - 2));
    EXPECT_EQ("Play", screenAfter(first - 1)) << "the first frame of play is startFrame";
    EXPECT_EQ("Play", screenAfter(last - 1)) << "the last frame of play is endFrame";
    if (played["end"] != "quit") {
      EXPECT_NE("Play", screenAfter(last));
    }
    const nlohmann::json atEnd = readJson(scratch.file(std::to_string(last)));
    EXPECT_EQ(atEnd["play"]["level"].get<int>() + 1, played["level"]);
    if (played["end"] == "energy") {
      EXPECT_EQ(atEnd["play"]["score"], played["score"]);
      EXPECT_EQ(0, atEnd["play"]["energy"]);
    } else {
      EXPECT_TRUE(played["score"].is_null());
    }
    EXPECT_EQ(record["frames"].get<int>() - 1 == last, played["end"] == "quit");
  }
}

// Two games in one session, bones summed over the levels of each; a game
// begun on a level chosen in the level select counts from there.
TEST(SessionGames, ASessionOfSeveralGamesGivesARecordEach) {
  std::ifstream in(kReplays + "levelOneToTwo.txt");
  std::string script;
  for (std::string line; std::getline(in, line);) script += line + "\n";
  script += "3900 down ButtonB\n3901 up ButtonB\n";  // from level 2 back to the menu
  script += "3910 down Up\n3911 up Up\n";            // the menu keeps its last choice
  script += "3920 down Start\n3921 up Start\n3930 down Start\n3931 up Start\n";  // a new game
  script += "frames 3960\n";
  const nlohmann::json record = gamesOf(script);
  ASSERT_EQ(2u, record["games"].size()) << record;
  EXPECT_EQ("menu", record["games"][0]["end"]);
  EXPECT_EQ(2, record["games"][0]["level"]);
  EXPECT_EQ("quit", record["games"][1]["end"]);
  EXPECT_EQ(1, record["games"][1]["level"]);
  EXPECT_EQ(0, record["games"][1]["bones"]);
  EXPECT_GT(record["games"][1]["startFrame"].get<int>(), record["games"][0]["endFrame"].get<int>());
  EXPECT_EQ(3960, record["frames"]);
}

TEST(SessionGames, TheRecordNamesTheRulesTheSeedAndTheRecordedRules) {
  const nlohmann::json named = gamesOf("rules 7\nseed 12\n2 down Down\n");
  EXPECT_EQ(12u, named["seed"]);
  EXPECT_EQ(7, named["recordedRules"]);
  EXPECT_TRUE(named["rules"].is_number_integer());
  EXPECT_TRUE(named["games"].empty());
  const nlohmann::json bare = gamesOf("2 down Down\n", {"--start-tick", "5"});
  EXPECT_TRUE(bare["seed"].is_null());
  EXPECT_TRUE(bare["recordedRules"].is_null());
}

}  // namespace
