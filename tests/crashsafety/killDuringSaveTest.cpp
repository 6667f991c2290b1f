// Real games filing a score, each killed (SIGKILL) at a random moment: after
// every kill highscore.dat is the old table or the new one, whole, and at most
// one temporary file lies beside it; the next start removes that one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/headlessRun.h"
#include "support/scoreFiles.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKills = 20;
const std::string kScript = std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt";

pid_t startGame(const std::string& data) {
  std::vector<std::string> words = {ZD_HEADLESS_EXE, "--data", data, "--input", kScript};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// A whole game, start to exit.
Clock::duration timeOneGame(const std::string& data) {
  const auto begin = Clock::now();
  int status = 0;
  ::waitpid(startGame(data), &status, 0);
  return Clock::now() - begin;
}

TEST(KillDuringSave, TheTableIsAlwaysTheOldOrTheNewOneWhole) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  const std::string scores = data + "/Graph/highscore.dat";
  const std::string old = oldScoreTable();

  // The new table, and how long a game takes here (the save is at its end).
  std::vector<Clock::duration> times;
  for (int i = 0; i < 3; ++i) {
    writeText(scores, old);
    times.push_back(timeOneGame(data));
  }
  const std::string fresh = readText(scores);
  ASSERT_EQ(200u, fresh.size());
  ASSERT_NE(old, fresh);
  std::sort(times.begin(), times.end());
  const auto game = std::chrono::duration_cast<std::chrono::microseconds>(times[1]);

  std::mt19937 random(2024);
  int sawOld = 0;
  int sawNew = 0;
  int sawTemporary = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    writeText(scores, old);
    // Half the kills in the last tenth of the game, where the save is.
    const double share = kill % 2 == 0 ? std::uniform_real_distribution<>(0.9, 1.02)(random)
                                       : std::uniform_real_distribution<>(0.3, 1.0)(random);
    const pid_t pid = startGame(data);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(share * game.count())));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string table = readText(scores);
    EXPECT_TRUE(table == old || table == fresh)
        << "kill " << kill << " left " << table.size() << " bytes";
    const int temporaries = temporaryScoreFiles(data + "/Graph");
    EXPECT_LE(temporaries, 1) << "kill " << kill;
    sawOld += table == old;
    sawNew += table == fresh;
    sawTemporary += temporaries;
  }
  std::printf(
      "kills: %d (table old %d, new %d; a temporary file left %d times); a game takes %ld us\n",
      kKills, sawOld, sawNew, sawTemporary, static_cast<long>(game.count()));

  // Whatever the last kill left, the next start clears it.
  const RunResult next = runHeadless({"--data", data, "--frames", "1"});
  ASSERT_EQ(0, next.exitStatus) << next.errors;
  EXPECT_EQ(0, temporaryScoreFiles(data + "/Graph"));
}

}  // namespace
