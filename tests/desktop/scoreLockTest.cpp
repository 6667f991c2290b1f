// One copy per high-score file: copies of the game that would write one table
// never run together, however they found their folders; copies that keep
// their scores apart run side by side; a clean exit leaves no lock behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "desktopFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kPatience = kDesktopPatience;

bool waitForFile(const std::string& path, DesktopProcess& game) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(path)) {
    if (!game.running() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Everything left in a folder, as names.
std::vector<std::string> leftIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  return names;
}

// Two installed copies in different folders with one save folder, as two
// portable copies that both fall back to the player's data folder.
TEST_F(DesktopGame, TwoCopiesSharingAScoreFolderNeverRunTogether) {
  DesktopInstall other;
  const std::string scores = install.file("scores");
  DesktopProcess first = start("first", {"--save-dir", scores});
  ASSERT_TRUE(waitForFile(scores + "/highscore.dat", first)) << errors("first");
  DesktopProcess second(other.executable(), {"--save-dir", scores}, install.file("second.out"),
                        install.file("second.err"), {"XDG_RUNTIME_DIR=" + install.runtimeFolder()});
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_TRUE(
      waitForText(install.file("first.err"), "another copy asked to come to the front", kPatience))
      << errors("first");
  EXPECT_TRUE(first.running());
}

// The same copy with and without a runtime folder finds two private folders;
// the lock beside the scores still keeps the second one out.
TEST_F(DesktopGame, ACopyWithAnotherRuntimeFolderStillMeetsTheLockBesideTheScores) {
  DesktopProcess first = start("first");
  ASSERT_TRUE(waitUntilRunning(first)) << errors("first");
  DesktopProcess second =
      start("second", {}, {"XDG_RUNTIME_DIR=", "XDG_DATA_HOME=" + install.file("data-home")});
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_NE(std::string::npos, errors("second").find("another copy is running"))
      << errors("second");
  EXPECT_TRUE(first.running());
}

// Copies that keep their scores apart are separate games.
TEST_F(DesktopGame, CopiesWithTheirOwnScoreFoldersRunSideBySide) {
  DesktopProcess first = start("first", {"--save-dir", install.file("a")});
  ASSERT_TRUE(waitForFile(install.file("a/highscore.dat"), first)) << errors("first");
  DesktopProcess second = start("second", {"--save-dir", install.file("b")});
  ASSERT_TRUE(waitForFile(install.file("b/highscore.dat"), second)) << errors("second");
  EXPECT_TRUE(first.running());
}

TEST_F(DesktopGame, ACleanExitRemovesTheLocksAndTheSocket) {
  DesktopProcess game = start("game");
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");
  ASSERT_FALSE(leftIn(install.runtimeFolder()).empty());
  ASSERT_TRUE(fs::exists(install.file("Graph/highscore.dat.lock")));
  game.signal(SIGTERM);
  ASSERT_EQ(0, game.waitForExit(kPatience)) << errors("game");
  const std::vector<std::string> left = leftIn(install.runtimeFolder());
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_FALSE(fs::exists(install.file("Graph/highscore.dat.lock")));
  // The next copy starts as ever.
  DesktopProcess next = start("next");
  EXPECT_TRUE(waitUntilRunning(next)) << errors("next");
}

// A relative HOME is no home (as XDG treats a relative base folder): nothing
// is kept under the folder the game happens to start in.
TEST_F(DesktopGame, ARelativeHomeCountsAsUnset) {
  DesktopProcess game = start("paths", {"--print-paths"},
                              {"HOME=relative/home", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="});
  ASSERT_EQ(0, game.waitForExit(kPatience)) << errors("paths");
  const std::string shown = readWholeFile(install.file("paths.out"));
  EXPECT_EQ(std::string::npos, shown.find("relative/home")) << shown;
  EXPECT_NE(std::string::npos, shown.find("/.config/zelbydog/zelbydog.conf")) << shown;
}

// Anything in the way of the lock beside the scores (a folder, a link to
// nothing, another user's file) means another copy may be writing the table:
// the game says so, plays on, and saves nothing.
TEST_F(DesktopGame, AnythingAtTheScoreLockKeepsTheTableUnwritten) {
  const std::string lock = install.file("Graph/highscore.dat.lock");
  const std::string said = "highscore.dat.lock is not a lock this copy can take";
  std::filesystem::create_directory(lock);
  DesktopProcess folder = start("folder");
  ASSERT_TRUE(waitUntilRunning(folder)) << errors("folder");
  EXPECT_TRUE(waitForText(install.file("folder.err"), said, kPatience)) << errors("folder");
  folder.signal(SIGTERM);
  ASSERT_EQ(0, folder.waitForExit(kPatience)) << errors("folder");
  EXPECT_TRUE(fs::is_directory(lock)) << "what was in the way is left alone";
  fs::remove(lock);
  fs::remove(install.file("Graph/highscore.dat"));

  if (::getuid() == 0) {
    std::ofstream(lock) << "";
    ASSERT_EQ(0, ::chown(lock.c_str(), 65534, 65534));
    DesktopProcess foreign = start("foreign");
    ASSERT_TRUE(waitUntilRunning(foreign)) << errors("foreign");
    EXPECT_TRUE(waitForText(install.file("foreign.err"), said, kPatience)) << errors("foreign");
    foreign.signal(SIGTERM);
    ASSERT_EQ(0, foreign.waitForExit(kPatience)) << errors("foreign");
    fs::remove(lock);
    fs::remove(install.file("Graph/highscore.dat"));
  }

  // A game played to its filed score writes nothing.
  fs::create_symlink(install.file("nowhere"), lock);
  DesktopProcess game = start(
      "game", {"--replay", std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt"});
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");
  EXPECT_TRUE(waitForText(install.file("game.err"), said, kPatience)) << errors("game");
  EXPECT_TRUE(waitForText(install.file("game.err"), "the table's lock is not this copy's",
                          kPatience + kPatience))
      << errors("game");
  EXPECT_TRUE(game.running());
  EXPECT_EQ("", readWholeFile(install.file("Graph/highscore.dat")));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << errors("game");
}

}  // namespace
