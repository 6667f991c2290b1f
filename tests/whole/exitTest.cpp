// EXIT on the menu: the frame that chose it is still presented, then the loop
// ends without another frame function and the run exits cleanly. A run that
// ends on the frame that saves the scores waits for the write.
#include <gtest/gtest.h>

#include <string>

#include "support/headlessRun.h"
#include "support/scoreFiles.h"

namespace {

TEST(Exit, ChoosingExitEndsTheRunAfterThatFrame) {
  ScratchFolder scratch;
  writeText(scratch.file("in.txt"),
            "1 down Down\n1 up Down\n2 down Down\n2 up Down\n3 down Down\n3 up Down\n"
            "4 down Start\n9 up Start\n");
  const RunResult run = runHeadless({"--input", scratch.file("in.txt"), "--frames", "50",
                                     "--timedemo", "--state", "4:" + scratch.file("s.json")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_NE(std::string::npos, run.output.find("timedemo: 5 frames")) << run.output;
  const nlohmann::json state = readJson(scratch.file("s.json"));
  EXPECT_EQ(3, state["menuSelection"]);
  EXPECT_EQ(1, state["quitRequested"]);
  ASSERT_FALSE(state["sounds"].empty());
  EXPECT_EQ("barkSound", state["sounds"].back()["clip"]);
}

// The save runs beside the frames; frame 928 of the script files the name.
TEST(Exit, EndingOnTheFrameThatSavesWaitsForTheSave) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string replays = std::string(ZD_SOURCE_DIR) + "/tests/replays/";
  const RunResult run = runHeadless(
      {"--data", data, "--input", replays + "gameOverNameEntry.txt", "--frames", "929"});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ(readText(replays + "gameOverNameEntry.highscore.dat"),
            readText(data + "/Graph/highscore.dat"));
}

}  // namespace
