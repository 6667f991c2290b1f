// The desktop game as a process: its command line, the single running copy,
// a clean end when the system asks it to stop, and what it says without a display.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <thread>

#include "desktopProcess.h"

using namespace std::chrono_literals;

namespace {

// Generous, for sanitizer builds on a busy machine; a copy that hangs fails.
constexpr std::chrono::milliseconds kPatience = 20s;

// Each test's copy lives in its own folder, so it has its own single-instance
// name and high-score file.
class DesktopGame : public ::testing::Test {
 protected:
  DesktopInstall install;

  // The game opens its high-score file at the end of start-up (open-or-create
  // makes it): the copy then holds its name and is running frames.
  bool waitUntilRunning(DesktopProcess& game) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(install.file("Graph/highscore.dat"))) {
      if (!game.running() || std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  DesktopProcess start(const std::string& name, const std::vector<std::string>& arguments = {},
                       const std::vector<std::string>& environment = {}) {
    return DesktopProcess(install.executable(), arguments, install.file(name + ".out"),
                          install.file(name + ".err"), environment);
  }

  std::string errors(const std::string& name) { return readWholeFile(install.file(name + ".err")); }
};

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(DesktopGame, CommandLineMisuseGetsAMessageAndStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* stream;  // "out" or "err"
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "err", "unknown option \"--bogus\""},
      {{"--record"}, 2, "err", "--record needs a FILE"},
      {{"--record", install.file("no-such-folder/keys.txt")}, 2, "err", "cannot write the recording"},
      {{"--record", install.file("keys.txt"), "extra"}, 2, "err", "unknown option \"extra\""},
      {{"--help"}, 0, "out", "usage: zelbydog [--record FILE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    DesktopProcess game = start("run", c.arguments);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(c.status, game.waitForExit(kPatience));
    EXPECT_NE(std::string::npos, readWholeFile(install.file(std::string("run.") + c.stream)).find(c.says));
  }
  // None of them got as far as the game.
  EXPECT_FALSE(std::filesystem::exists(install.file("Graph/highscore.dat")));
}

TEST_F(DesktopGame, ASecondCopyBringsTheFirstForwardAndEnds) {
  DesktopProcess first = start("first", {"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitUntilRunning(first)) << errors("first");

  DesktopProcess second = start("second");
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_EQ("", errors("second"));
  const char* raised = "zelbydog: another copy asked to come to the front\n";
  ASSERT_TRUE(waitForText(install.file("first.err"), raised, kPatience)) << errors("first");

  // SDL turns the request to stop into a closed window: the game ends as if
  // the player closed it.
  first.signal(SIGTERM);
  EXPECT_EQ(0, first.waitForExit(kPatience)) << errors("first");
  EXPECT_EQ(1u, countOf(errors("first"), raised)) << errors("first");

  // Nobody touched a key: the recording is its version and seed lines alone.
  EXPECT_TRUE(std::regex_match(readWholeFile(install.file("keys.txt")),
                               std::regex("version 1\nseed [0-9]+\n")))
      << readWholeFile(install.file("keys.txt"));
}

TEST_F(DesktopGame, TheNameGoesWithACopyThatWasKilled) {
  {
    DesktopProcess killed = start("killed");
    ASSERT_TRUE(waitUntilRunning(killed)) << errors("killed");
    killed.signal(SIGKILL);
    ASSERT_EQ(-1, killed.waitForExit(kPatience));
  }
  std::filesystem::remove(install.file("Graph/highscore.dat"));
  DesktopProcess next = start("next");
  ASSERT_TRUE(waitUntilRunning(next)) << errors("next");
  next.signal(SIGTERM);
  EXPECT_EQ(0, next.waitForExit(kPatience)) << errors("next");
}

TEST_F(DesktopGame, WithoutADisplayItSaysSoAndFails) {
  DesktopProcess game = start("lost", {}, {"SDL_VIDEODRIVER=x11", "DISPLAY=:4711", "WAYLAND_DISPLAY="});
  const std::optional<int> status = game.waitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(0, *status);
  const std::string said = errors("lost");
  EXPECT_NE(std::string::npos, said.find("zelbydog: cannot open a window")) << said;
  EXPECT_NE(std::string::npos, said.find("use zelbydog-headless")) << said;
}

}  // namespace
