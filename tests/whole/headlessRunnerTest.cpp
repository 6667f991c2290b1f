// The headless runner's contract: options, input scripts, outputs, errors.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/caseNames.h"
#include "support/headlessRun.h"

namespace {

TEST(HeadlessRunner, HundredFramesRunOnTheVirtualClockAndExitZero) {
  const RunResult run = runHeadless({"--frames", "100", "--timedemo"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  // Only the count and the wording are checked, since the measured time changes from run to run.
  EXPECT_NE(std::string::npos, run.output.find("timedemo: 100 frames, "));
  EXPECT_NE(std::string::npos, run.output.find(" us per frame"));
}

TEST(HeadlessRunner, FramesAreExactly31MsApartFromTheStartTick) {
  ScratchFolder scratch;
  const RunResult run = runHeadless({"--start-tick", "5000", "--state", "0:" + scratch.file("a"),
                                     "--state", "10:" + scratch.file("b")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ(5000, readJson(scratch.file("a"))["lastFrameTick"]);
  // Frame 0 runs at the start tick itself, so frame 10 is ten steps later: 5000 + 310 = 5310.
  // Without --frames, the dump asked for at frame 10 makes the run long enough.
  EXPECT_EQ(5000 + 10 * 31, readJson(scratch.file("b"))["lastFrameTick"]);
}

// A command line the runner must refuse, with the text its complaint on stderr has to contain.
struct MisuseCase {
  std::vector<std::string> arguments;
  std::string named;  // what the message must name
};

// GoogleTest finds this through the namespace of MisuseCase, so it must stay beside the type.
// CaseName builds the test names from the same text, here the arguments joined by single spaces.
void PrintTo(const MisuseCase& c, std::ostream* os) {
  const char* gap = "";
  for (const std::string& argument : c.arguments) {
    *os << gap << argument;
    gap = " ";
  }
}

class HeadlessMisuse : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(HeadlessMisuse, StopsWithStatus2AndAMessageNamingTheProblem) {
  const RunResult run = runHeadless(GetParam().arguments);
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_NE(std::string::npos, run.errors.find(GetParam().named)) << run.errors;
}

// GoogleTest needs a different name for each case, and CaseName joins words without their spaces.
// A new case should therefore differ from the others in its words or digits, as 5, 6 and 7 do
// here.
INSTANTIATE_TEST_SUITE_P(
    Options, HeadlessMisuse,
    ::testing::Values(
        MisuseCase{{"--bogus"}, "--bogus"}, MisuseCase{{"--frames"}, "--frames"},
        MisuseCase{{"--frames", "ten"}, "ten"}, MisuseCase{{"--seed", "-1"}, "--seed"},
        // One rule for every number: digits alone, '-' only below zero.
        MisuseCase{{"--frames", " 5"}, "--frames"}, MisuseCase{{"--frames", "6 "}, "--frames"},
        MisuseCase{{"--frames", "+7"}, "--frames"}, MisuseCase{{"--seed", "-0"}, "--seed"},
        MisuseCase{{"--pitch", "2,-0"}, "--pitch"}, MisuseCase{{"--pitch", "2"}, "--pitch"},
        MisuseCase{{"--screenshot", "x:shot.png"}, "--screenshot"},
        MisuseCase{{"--state", "splash:s.json"}, "--state"},
        MisuseCase{{"--input", "/nonexistent/script.txt"}, "/nonexistent/script.txt"}),
    zdtest::CaseName());

TEST(HeadlessRunner, ABadScriptLineStopsTheRunNamingTheLine) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"), "# a comment\n3 down Left\n4 sideways Left\n");
  const RunResult run = runHeadless({"--input", scratch.file("in.txt")});
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_NE(std::string::npos, run.errors.find("line 3")) << run.errors;
}

// "version 1" may open a script; any other version, or a version line further
// down, is refused with the line named.
TEST(HeadlessRunner, AScriptMayOpenWithItsVersion) {
  ScratchFolder scratch;
  // One copy serves all the cases; without --data, runHeadless would copy the game data again for
  // each.
  const std::string data = scratch.copyGameData();
  // The table below keeps only a pointer into this string, so it must outlive the loop. Its 400
  // hex digits stand for 200 bytes, the size failedSaveTest expects of a saved highscore.dat.
  const std::string upperScores = "scores " + std::string(400, 'F') + "\n2 down Down\n2 up Down\n";
  const struct {
    const char* script;
    int status;
    const char* message;
  } cases[] = {
      {"# recorded\nversion 1\nseed 3\n2 down Down\n2 up Down\n", 0, ""},
      {"version 2\n2 down Down\n2 up Down\n", 0, ""},
      {"version 3\n2 down Down\n", 2, "line 1: version 3"},
      {"2 down Down\nversion 1\n", 2, "line 2"},
      // Typed characters came with version 2.
      {"version 1\n1 char a\n2 down Down\n2 up Down\n", 2, "line 2"},
      // Hex digits in either case, as the page's board reads them.
      {"version 2\n1 char 0X4A\n2 down Down\n2 up Down\n", 0, ""},
      {upperScores.c_str(), 0, ""},
  };
  for (const auto& c : cases) {
    writeText(scratch.file("in.txt"), c.script);
    const RunResult run = runHeadless({"--data", data, "--input", scratch.file("in.txt"), "--state",
                                       "2:" + scratch.file("2.json")});
    EXPECT_EQ(c.status, run.exitStatus) << c.script << run.errors;
    // An accepted script has an empty message, which find locates at position 0 in any text, so
    // this line checks only the refusals.
    EXPECT_NE(std::string::npos, run.errors.find(c.message)) << run.errors;
    // Exit status 0 alone would not show that the events after the header were played. The Down
    // press and release on frame 2 must have moved the menu from 0 to 1.
    if (c.status == 0) {
      EXPECT_EQ(1, readJson(scratch.file("2.json"))["menuSelection"]);
    }
  }
}

TEST(HeadlessRunner, EventsOfFrameFAreFirstSeenByFrameF) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"), "5 down Down   # the menu moves on release\n5 up Down\n");
  const RunResult run =
      runHeadless({"--input", scratch.file("in.txt"), "--state", "4:" + scratch.file("4"),
                   "--state", "5:" + scratch.file("5")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  // The two dumps fix the timing from both sides: a key applied a frame early would already show 1
  // here, and one applied a frame late would still show 0 in the next check.
  EXPECT_EQ(0, readJson(scratch.file("4"))["menuSelection"]);
  EXPECT_EQ(1, readJson(scratch.file("5"))["menuSelection"]);
}

TEST(HeadlessRunner, WithoutFramesTheRunLastsOneFramePastTheLastNamed) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"), "7 down Left\n");
  const RunResult run = runHeadless({"--input", scratch.file("in.txt"), "--timedemo"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  // The last frame named is 7 and the run goes one past it, so frames 0 to 8 make 9. With nothing
  // named, a single frame runs. The "timedemo: " in front keeps a count such as 19 from matching.
  EXPECT_NE(std::string::npos, run.output.find("timedemo: 9 frames")) << run.output;
  EXPECT_NE(std::string::npos, runHeadless({"--timedemo"}).output.find("timedemo: 1 frames"));
  // A recording's frames line is its length exactly, none at all too.
  writeText(scratch.file("none.txt"), "frames 0\n");
  EXPECT_NE(std::string::npos, runHeadless({"--input", scratch.file("none.txt"), "--timedemo"})
                                   .output.find("timedemo: 0 frames"));
}

TEST(HeadlessRunner, TheSameSeedAndKeysGiveTheSameGame) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"), "seed 77\n2 down Start\n3 up Start\n");
  // Two separate processes play the same script, and their dumps must agree byte for byte, not
  // just in the maze.
  for (const char* name : {"a", "b"}) {
    ASSERT_EQ(0, runHeadless({"--input", scratch.file("in.txt"), "--state",
                              std::string("20:") + scratch.file(name)})
                     .exitStatus);
  }
  EXPECT_EQ(readText(scratch.file("a")), readText(scratch.file("b")));
  ASSERT_EQ(0, runHeadless({"--input", scratch.file("in.txt"), "--seed", "78", "--state",
                            "20:" + scratch.file("c")})
                   .exitStatus);
  // The script still says 77, so a different maze can only come from the 78 on the command line.
  EXPECT_NE(readJson(scratch.file("a"))["maze"], readJson(scratch.file("c"))["maze"])
      << "--seed replaces the script's seed";
}

TEST(HeadlessRunner, ScreenshotsAreTheSameWhateverTheDisplayPitches) {
  ScratchFolder scratch;
  ASSERT_EQ(0, runHeadless({"--screenshot", "3:" + scratch.file("plain.png")}).exitStatus);
  // 440 bytes is 220 pixels of 2 bytes, so these steps describe a display whose picture lies on
  // its side, with one direction running backwards.
  ASSERT_EQ(0, runHeadless({"--pitch", "440,-2", "--screenshot", "3:" + scratch.file("turned.png")})
                   .exitStatus);
  const std::string plain = readText(scratch.file("plain.png"));
  // Two missing files would both read as empty and compare equal, so the first must be shown to
  // hold a picture.
  EXPECT_GT(plain.size(), 100u);
  EXPECT_EQ(plain, readText(scratch.file("turned.png")));
}

TEST(HeadlessRunner, AScreenshotThatCannotBeWrittenFailsTheRun) {
  // --screenshot accepts "splash" in place of a frame number, while --state refuses it in the
  // cases above.
  const RunResult run = runHeadless({"--screenshot", "splash:/nonexistent/folder/s.png"});
  // Status 1 sets a failed write apart from the 2 given for a bad command line or script.
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_NE(std::string::npos, run.errors.find("/nonexistent/folder/s.png"));
}

}  // namespace

namespace {

// A line a frame, each named by what the frame did, for ./dev frame-figures.
TEST(HeadlessRunner, FrameTimesNameEachFrameByWhatItDid) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  // No --frames is given, so the recording sets the length of the run.
  const RunResult run = runHeadless({"--data", data, "--input",
                                     std::string(ZD_SOURCE_DIR) + "/tests/replays/mapView.txt",
                                     "--frame-times", scratch.file("times.tsv")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  std::map<int, std::string> kinds;
  std::istringstream lines(readText(scratch.file("times.tsv")));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string frame, kind, frameNs, copyNs, faults;
    std::getline(fields, frame, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, frameNs, '\t');
    std::getline(fields, copyNs, '\t');
    // The fifth and last column is read to the end of the line, so a row with fewer columns stops
    // the test here.
    ASSERT_TRUE(std::getline(fields, faults)) << line;
    EXPECT_GT(std::stoll(copyNs), 0) << line;
    kinds[std::stoi(frame)] = kind;
  }
  // This has to come before the lookups below, because operator[] on a map adds an empty entry for
  // a frame that is absent. As the map is keyed by frame number, a size of 400 also means 400
  // different frames.
  ASSERT_EQ(kinds.size(), 400u);
  EXPECT_EQ(kinds[0], "first menu");
  // The first frame of a screen gets a name of its own: frame 3 is "first level select", and frame
  // 4, on the same screen, plain "level select".
  EXPECT_EQ(kinds[3], "first level select");
  EXPECT_EQ(kinds[4], "level select");
  EXPECT_EQ(kinds[6], "level built (level select)");
  EXPECT_EQ(kinds[7], "first play");
  EXPECT_EQ(kinds[8], "full view");
  EXPECT_EQ(kinds[21], "map view");
}

}  // namespace
