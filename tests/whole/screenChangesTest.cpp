// Screen changes of the whole game, driven through zelbydog-headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

// Menu -> PLAY GAME -> level select -> LEVEL 1: Play from frame 6.
const char* const kIntoTheGame = "1 down Start\n2 up Start\n4 down Start\n5 up Start\n";

// A state dump after frame F shows the screen that frame F + 1 will run. The three dumps therefore
// bracket the ButtonB press on frame 20: still in play after 19, the menu chosen after 20, the
// menu's first frame done after 21.
TEST(ScreenChanges, ReleasesLeftFromTheGameAreTakenByTheMenusFirstFrame) {
  ScratchFolder scratch;
  // Up and Down go down and up during play (which takes no releases), then
  // ButtonB leads back to the menu, whose first frame moves up (cannot, at 0)
  // and then down.
  writeText(scratch.file("in.txt"), std::string(kIntoTheGame) +
                                        "10 down Up\n11 up Up\n12 down Down\n13 up Down\n"
                                        "20 down ButtonB\n21 up ButtonB\n");
  const RunResult run = runHeadless(
      {"--input", scratch.file("in.txt"), "--state", "19:" + scratch.file("play.json"), "--state",
       "20:" + scratch.file("left.json"), "--state", "21:" + scratch.file("menu.json")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ("Play", readJson(scratch.file("play.json"))["screen"]);
  EXPECT_EQ("Menu", readJson(scratch.file("left.json"))["screen"]) << "ButtonB leads to the menu";
  const nlohmann::json menu = readJson(scratch.file("menu.json"));
  // Only Up before Down ends on 1. Taken the other way round, Down would move to 1 and Up would
  // bring it back to 0.
  EXPECT_EQ(1, menu["menuSelection"]);
  EXPECT_EQ("clickSound", menu["sounds"].back()["clip"]);
}

TEST(ScreenChanges, TheNinthLineOfTheLevelSelectStartsTheLargestMaze) {
  ScratchFolder scratch;
  std::string script = "1 down Start\n2 up Start\n";
  // Frames 4 to 11 give eight presses of Down, each released within its own frame, so the
  // selection goes from 0 to 8, the ninth line.
  for (int f = 4; f < 12; ++f) {
    script += std::to_string(f) + " down Down\n" + std::to_string(f) + " up Down\n";
  }
  script += "14 down ButtonA\n15 up ButtonA\n";
  writeText(scratch.file("in.txt"), script);
  ASSERT_EQ(
      0, runHeadless({"--input", scratch.file("in.txt"), "--state", "15:" + scratch.file("s.json")})
             .exitStatus);
  const nlohmann::json state = readJson(scratch.file("s.json"));
  EXPECT_EQ("Play", state["screen"]);
  EXPECT_EQ(8, state["levelSelection"]);
  EXPECT_EQ(8, state["play"]["level"]);
  EXPECT_EQ(100u, state["maze"].size());
  EXPECT_EQ(100u, state["maze"][0].get<std::string>().size());
  int active = 0;
  for (const auto& spider : state["spiders"]) active += spider["active"].get<int>();
  EXPECT_GE(active, 148) << "150 placed; a fight may have taken one or two";
}

// One Down moves from the first menu line to the second, and Start opens the table there. A second
// Start, on frames 8 and 9, leaves it again. No game has ended, so the table must not show a final
// score.
TEST(ScreenChanges, HighScoresFromTheMenuShowTheTableAndLeadBack) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"),
            "1 down Down\n1 up Down\n3 down Start\n4 up Start\n8 down Start\n9 up Start\n");
  ASSERT_EQ(0, runHeadless({"--input", scratch.file("in.txt"), "--state",
                            "5:" + scratch.file("table.json"), "--state",
                            "9:" + scratch.file("menu.json")})
                   .exitStatus);
  const nlohmann::json table = readJson(scratch.file("table.json"));
  EXPECT_EQ("HighScores", table["screen"]);
  EXPECT_EQ(0, table["play"]["showFinalScore"]);
  EXPECT_EQ("Menu", readJson(scratch.file("menu.json"))["screen"]);
}

// Members are initialised in the order they are declared, so the scratch folder must come before
// the data copied into it, and that before the path built from it. GoogleTest makes a new fixture
// for each test, so a score file from one test does not reach another.
class HighScoreFileAtStartup : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string data = scratch.copyGameData();
  std::string file = data + "/Graph/highscore.dat";

  // Runs frame 0 only, enough for the table to be loaded. The status check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  nlohmann::json tableAfterStart() {
    const RunResult run = runHeadless({"--data", data, "--state", "0:" + scratch.file("s.json")});
    EXPECT_EQ(0, run.exitStatus) << run.errors;
    return readJson(scratch.file("s.json"))["highScores"];
  }
};

TEST_F(HighScoreFileAtStartup, AFirstStartShowsTheDefaultsAndLeavesAnEmptyFile) {
  ASSERT_FALSE(fs::exists(file));
  const nlohmann::json table = tableAfterStart();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ("Zelby-Dog", table[i]["name"]);
    EXPECT_EQ(100 - 10 * i, table[i]["score"]);
  }
  // The start creates the file but writes none of the default entries into it.
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(0u, fs::file_size(file));
}

TEST_F(HighScoreFileAtStartup, AShortFileReplacesOnlyTheBytesItHas) {
  // 24 bytes: the first entry whole ("Ada", 5000) and four bytes of the second.
  std::string bytes(24, '\0');
  bytes.replace(0, 3, "Ada");
  // The score is stored low byte first at offset 12 of a 20-byte entry: 0x88 + 0x13 * 256 = 136 +
  // 4864 = 5000.
  bytes[12] = static_cast<char>(0x88);
  bytes[13] = 0x13;
  // Offset 20 begins the second entry. Four bytes cover "Zelb" of the default name and leave
  // "y-Dog"; that entry's score, at offset 32, lies past the end of the file and stays 90.
  bytes.replace(20, 4, "Bob!");
  writeText(file, bytes);
  const nlohmann::json table = tableAfterStart();
  EXPECT_EQ("Ada", table[0]["name"]);
  EXPECT_EQ(5000, table[0]["score"]);
  EXPECT_EQ("Bob!y-Dog", table[1]["name"]) << "the rest of the name stays the default's";
  EXPECT_EQ(90, table[1]["score"]);
  EXPECT_EQ(10, table[9]["score"]);
}

}  // namespace
