// A save that the system refuses (here `ulimit -f`, smaller than the table):
// the game goes on, says so on stderr and on the high-score screen, and keeps
// the old file; a save that works leaves the screen as it always was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>

#include "support/headlessRun.h"
#include "support/scoreFiles.h"

namespace fs = std::filesystem;

namespace {

const std::string kScript = std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt";
// The table after the name is filed (the script's last frame is 929).
constexpr const char* kTableFrame = "935";

// The table screen at kTableFrame, as PNG bytes on stdout.
RunResult tableScreen(const std::string& data, rlim_t limit) {
  return runHeadlessWithFileLimit(limit, {"--data", data, "--input", kScript, "--screenshot",
                                          std::string(kTableFrame) + ":/dev/stdout"});
}

std::vector<unsigned char> pixelsOf(const ScratchFolder& scratch, const std::string& png) {
  writeText(scratch.file("shot.png"), png);
  return readPngRgb(scratch.file("shot.png"));
}

TEST(FailedSave, TheGameGoesOnSaysSoAndKeepsTheOldFile) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string old = oldScoreTable();
  writeText(data + "/Graph/highscore.dat", old);

  const RunResult failed = tableScreen(data, 100);
  ASSERT_EQ(0, failed.exitStatus) << "ended by a signal? " << failed.errors;
  EXPECT_NE(std::string::npos,
            failed.errors.find("could not save " + data + "/Graph/highscore.dat: File too large"))
      << failed.errors;
  EXPECT_EQ(old, readText(data + "/Graph/highscore.dat"));
  EXPECT_EQ(0, temporaryScoreFiles(data + "/Graph"));

  writeText(data + "/Graph/highscore.dat", old);
  const RunResult saved = tableScreen(data, RLIM_INFINITY);
  ASSERT_EQ(0, saved.exitStatus) << saved.errors;
  EXPECT_EQ("", saved.errors);
  EXPECT_EQ(200u, readText(data + "/Graph/highscore.dat").size());
  EXPECT_NE(old, readText(data + "/Graph/highscore.dat"));

  // The two pictures differ only where the notice stands, left of "OK".
  const std::vector<unsigned char> a = pixelsOf(scratch, failed.output);
  const std::vector<unsigned char> b = pixelsOf(scratch, saved.output);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  int differing = 0;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 176; ++x) {
      const size_t at = 3 * static_cast<size_t>(y * 176 + x);
      const bool same = a[at] == b[at] && a[at + 1] == b[at + 1] && a[at + 2] == b[at + 2];
      if (same) continue;
      ++differing;
      EXPECT_TRUE(x >= 8 && x < 72 && y >= 201 && y < 217) << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(differing, 50) << "the notice shows";
}

}  // namespace
