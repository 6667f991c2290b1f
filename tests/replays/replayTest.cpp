// Recorded games replayed headless: each NAME.txt in this folder is an input
// script, and NAME.json the whole state it must leave after the frame that file
// names. A change that alters any of them alters how the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> replayNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(ZD_SOURCE_DIR) / "tests/replays")) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, LeavesTheRecordedState) {
  const fs::path folder = fs::path(ZD_SOURCE_DIR) / "tests/replays";
  const nlohmann::json expected = readJson((folder / (GetParam() + ".json")).string());
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const int frame = expected["frame"];
  const RunResult run =
      runHeadless({"--data", data, "--input", (folder / (GetParam() + ".txt")).string(), "--state",
                   std::to_string(frame) + ":" + scratch.file("state.json")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  const nlohmann::json actual = readJson(scratch.file("state.json"));
  for (const auto& [field, value] : expected.items()) {
    EXPECT_EQ(value, actual[field]) << "field " << field;
  }
  if (fs::exists(folder / (GetParam() + ".highscore.dat"))) {
    EXPECT_EQ(readText((folder / (GetParam() + ".highscore.dat")).string()),
              readText(data + "/Graph/highscore.dat"));
  }
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replay, ::testing::ValuesIn(replayNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
