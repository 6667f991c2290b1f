// Boards started at once each keep their own scratch folder: none takes
// another's live folder for a dead board's, whatever moment it sweeps at.
#include "board/scratchRoot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "support/headlessRun.h"

namespace fs = std::filesystem;

namespace {

// Whether the folder's lock is held by someone (a board that lives).
bool lockHeld(const std::string& folder) {
  const int fd = open((folder + "/lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

int foldersIn(const std::string& parent) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(parent)) n += entry.is_directory();
  return n;
}

// Flock locks belong to each open file, so threads race as processes do, only
// more closely.
TEST(ScratchRoot, BoardsStartedAtOnceEachKeepTheirOwnLockedFolder) {
  constexpr int kBoards = 12;
  constexpr int kRounds = 200;
  ScratchFolder parent;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<ScratchRoot>> roots(kBoards);
    std::vector<std::string> errors(kBoards);
    std::atomic<int> ready{0};
    std::vector<std::thread> starting;
    for (int b = 0; b < kBoards; ++b) {
      starting.emplace_back([&, b] {
        roots[b] = std::make_unique<ScratchRoot>();
        // All sweep and make at the same moment.
        ++ready;
        while (ready.load() < kBoards) std::this_thread::yield();
        if (!roots[b]->makeIn(parent.path(), &errors[b])) roots[b].reset();
      });
    }
    for (std::thread& t : starting) t.join();
    for (int b = 0; b < kBoards; ++b) {
      ASSERT_NE(nullptr, roots[b]) << "round " << round << ": " << errors[b];
      EXPECT_EQ(0, roots[b]->leftoversRemoved()) << "round " << round << ": a live folder taken";
      ASSERT_TRUE(fs::is_directory(roots[b]->path())) << "round " << round;
      EXPECT_TRUE(lockHeld(roots[b]->path())) << "round " << round;
    }
    EXPECT_EQ(kBoards, foldersIn(parent.path())) << "round " << round;
  }
  EXPECT_EQ(0, foldersIn(parent.path())) << "each removes its own";
}

// A dead board's folder (its lock free) is removed; a folder without a lock,
// which a board may be making just now, is left alone.
TEST(ScratchRoot, RemovesOnlyTheFoldersOfDeadBoards) {
  ScratchFolder parent;
  const std::string dead = parent.file("zelbydog-board-replays-dead");
  const std::string making = parent.file("zelbydog-board-replays-making");
  fs::create_directories(dead + "/worker-1");
  writeText(dead + "/lock", "");
  fs::create_directory(making);
  ScratchRoot root;
  std::string error;
  ASSERT_TRUE(root.makeIn(parent.path(), &error)) << error;
  EXPECT_EQ(1, root.leftoversRemoved());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(making));
  EXPECT_TRUE(lockHeld(root.path()));
}

}  // namespace
