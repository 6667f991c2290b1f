// Recorded games replayed frame by frame: each NAME.hashes beside NAME.txt is the
// hash log of the recorded run (a hash of the state and of the picture after
// every frame). A change that alters any frame is reported at the first frame
// it alters, with the fields of the state that differ there.
#include <gtest/gtest.h>

#include <filesystem>

#include "replays/hashLogFile.h"
#include "state/rulesVersion.h"
#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kReplays = fs::path(ZD_SOURCE_DIR) / "tests/replays";

std::vector<std::string> loggedReplays() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    if (entry.path().extension() == ".hashes") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The values of the named fields in a state dump, for the failure message.
std::string fieldValues(const std::string& dumpPath, const std::vector<std::string>& fields) {
  const nlohmann::json state = readJson(dumpPath);
  std::string text;
  for (const std::string& field : fields) {
    std::string value = state.contains(field) ? state[field].dump() : "(not in the dump)";
    if (value.size() > 300) value = value.substr(0, 300) + "...";
    text += "\n    " + field + " = " + value;
  }
  return text;
}

class ReplayHashLog : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayHashLog, EveryFrameIsTheRecordedOne) {
  const std::string name = GetParam();
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  // As the runner replays, and as the desktop plays: working ahead between
  // frames, every picture kept that way checked at each reuse. Each run has
  // a data folder of its own, as a run may save a score.
  ScratchFolder workingScratch;
  const RunResult working = runHeadless({"--data", workingScratch.copyGameData(), "--input",
                                         (kReplays / (name + ".txt")).string(), "--hash-log",
                                         scratch.file("working.hashes"), "--work-between-frames",
                                         "--check-kept-pictures"});
  ASSERT_EQ(0, working.exitStatus) << working.errors;
  const RunResult run =
      runHeadless({"--data", data, "--input", (kReplays / (name + ".txt")).string(), "--hash-log",
                   scratch.file("actual.hashes")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ(readText(scratch.file("working.hashes")), readText(scratch.file("actual.hashes")))
      << "working between frames moved a frame";
  const std::vector<HashLogLine> expected = readHashLog((kReplays / (name + ".hashes")).string());
  const std::vector<HashLogLine> actual = readHashLog(scratch.file("actual.hashes"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(kRulesVersion, readHashLogRules((kReplays / (name + ".hashes")).string()))
      << name << ".hashes was recorded under other rules";
  const HashLogDifference difference = firstDifference(expected, actual);
  if (!difference.found) return;
  if (!difference.lengths.empty()) FAIL() << name << ": " << difference.lengths;

  // Both states around the first difference, from this run, for the report.
  const int32_t frame = difference.frame;
  ScratchFolder again;
  std::vector<std::string> dumps{"--data",   again.copyGameData(),
                                 "--input",  (kReplays / (name + ".txt")).string(),
                                 "--frames", std::to_string(frame + 1),
                                 "--state",  std::to_string(frame) + ":" + scratch.file("at.json")};
  if (frame > 0) {
    dumps.push_back("--state");
    dumps.push_back(std::to_string(frame - 1) + ":" + scratch.file("before.json"));
  }
  const RunResult rerun = runHeadless(dumps);
  ASSERT_EQ(0, rerun.exitStatus) << rerun.errors;
  std::string report = name + ": first different frame " + std::to_string(frame) + "; ";
  report += difference.pictureDiffers ? "the picture differs; " : "the picture is the same; ";
  report += difference.stateFields.empty() ? "no state field differs" : "state fields that differ:";
  for (const std::string& field : difference.stateFields) report += " " + field;
  if (frame > 0) {
    report += "\n  this run, frame " + std::to_string(frame - 1) + ":" +
              fieldValues(scratch.file("before.json"), difference.stateFields);
  }
  report += "\n  this run, frame " + std::to_string(frame) + ":" +
            fieldValues(scratch.file("at.json"), difference.stateFields);
  FAIL() << report;
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayHashLog, ::testing::ValuesIn(loggedReplays()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// The comparison itself, on two small logs that part at frame 2.
TEST(HashLogComparison, NamesTheFirstFrameAndTheFieldsThatDiffer) {
  ScratchFolder scratch;
  writeText(scratch.file("a"), "0 aa 11 play=1 maze=2\n1 bb 22 play=3\n2 cc 33 maze=4\n");
  writeText(scratch.file("b"), "0 aa 11 play=1 maze=2\n1 bb 22 play=3\n2 cd 33 maze=5\n");
  const HashLogDifference d =
      firstDifference(readHashLog(scratch.file("a")), readHashLog(scratch.file("b")));
  ASSERT_TRUE(d.found);
  EXPECT_EQ(2, d.frame);
  EXPECT_FALSE(d.pictureDiffers);
  EXPECT_EQ(std::vector<std::string>{"maze"}, d.stateFields);

  writeText(scratch.file("c"), "0 aa 11 play=1 maze=2\n");
  const HashLogDifference shorter =
      firstDifference(readHashLog(scratch.file("a")), readHashLog(scratch.file("c")));
  EXPECT_TRUE(shorter.found);
  EXPECT_EQ(1, shorter.frame);
}

}  // namespace
