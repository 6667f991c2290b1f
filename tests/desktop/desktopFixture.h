// The fixture of the desktop suites: a copy of the game in its own folder,
// started as a process with its output kept per name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "desktopProcess.h"

// Generous, for sanitizer builds on a busy machine; a copy that hangs fails.
constexpr std::chrono::milliseconds kDesktopPatience{60000};

// Each test's copy lives in its own folder, so it has its own single-instance
// name, runtime folder and high-score file.
class DesktopGame : public ::testing::Test {
 protected:
  DesktopInstall install;

  // The game opens its high-score file at the end of start-up (open-or-create
  // makes it): the copy then holds its name and is running frames.
  bool waitUntilRunning(DesktopProcess& game) {
    const auto deadline = std::chrono::steady_clock::now() + kDesktopPatience;
    while (!std::filesystem::exists(install.file("Graph/highscore.dat"))) {
      if (!game.running() || std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Output in NAME.out and NAME.err; environment overrides the defaults.
  DesktopProcess start(const std::string& name, const std::vector<std::string>& arguments = {},
                       const std::vector<std::string>& environment = {}) {
    return DesktopProcess(install.executable(), arguments, install.file(name + ".out"),
                          install.file(name + ".err"), environment);
  }

  std::string errors(const std::string& name) { return readWholeFile(install.file(name + ".err")); }
};
