// Replays the committed seed corpus of every fuzz target: each input, and
// every crash a fuzzer found and a developer kept, must pass the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzzTarget.h"

namespace fs = std::filesystem;

namespace {

// Makes one parameterised test per registered target and feeds it the files of its seed folder.
// GoogleTest calls for these names when it registers the tests, after static initialisation, so
// targets from other source files are already in the registry.
std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  for (const FuzzTarget& target : fuzzTargets()) names.push_back(target.name);
  return names;
}

class SeedCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(SeedCorpus, EveryInputPassesTheTarget) {
  const auto target = std::find_if(fuzzTargets().begin(), fuzzTargets().end(),
                                   [](const FuzzTarget& t) { return t.name == GetParam(); });
  ASSERT_NE(target, fuzzTargets().end());
  const fs::path seeds = fs::path(ZD_SOURCE_DIR) / "tests/fuzz/seeds" / GetParam();
  ASSERT_TRUE(fs::is_directory(seeds)) << seeds;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(seeds)) files.push_back(entry.path());
  // Directory order is unspecified; sorting replays the seeds in the same order on each run.
  std::sort(files.begin(), files.end());
  // A target without seeds fails here instead of passing with nothing run.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // A nonzero result lets the remaining seeds run, while a broken invariant aborts the whole
    // process.
    EXPECT_EQ(0, target->run(input.data(), input.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SeedCorpus, ::testing::ValuesIn(targetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // target names must keep to them.
                           return info.param;
                         });

}  // namespace
