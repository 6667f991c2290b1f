// Runs copies of the desktop game as child processes with SDL's window-less
// video and silent audio, each copy from its own folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A scratch folder holding a copy of zelbydog with Graph/ and Sound/, so the
// copy keeps its own high-score file and its own single-instance name.
class DesktopInstall {
 public:
  DesktopInstall();
  ~DesktopInstall();
  DesktopInstall(const DesktopInstall&) = delete;
  DesktopInstall& operator=(const DesktopInstall&) = delete;
  const std::string& folder() const { return folder_; }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }
  std::string executable() const { return file("zelbydog"); }
  // What the copy gets as XDG_RUNTIME_DIR (DesktopProcess's default for an
  // executable in this folder).
  std::string runtimeFolder() const { return file("run"); }

 private:
  std::string folder_;
};

// A running copy of the game; killed and reaped when it goes out of scope.
class DesktopProcess {
 public:
  // Starts executable with arguments; stdout and stderr go to the two files.
  // extraEnvironment ("NAME=value") overrides the defaults: window-less
  // drivers, and XDG_RUNTIME_DIR the folder run/ beside the executable.
  DesktopProcess(const std::string& executable, const std::vector<std::string>& arguments,
                 const std::string& outputFile, const std::string& errorFile,
                 const std::vector<std::string>& extraEnvironment = {});
  ~DesktopProcess();
  DesktopProcess(const DesktopProcess&) = delete;
  DesktopProcess& operator=(const DesktopProcess&) = delete;
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The exit status once the process has ended within timeout (-1 when a
  // signal ended it); nothing while it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  bool running();
  void signal(int number);
  // For a failing test's message: the status it ended with, the signal that
  // ended it, that it still runs, or why it never started.
  std::string howItEnded();

 private:
  pid_t pid_ = -1;
  int spawnError_ = 0;
  int endingSignal_ = 0;
  std::optional<int> status_;
};

std::string readWholeFile(const std::string& path);
// Polls until the file holds text; false when timeout passes first.
bool waitForText(const std::string& path, const std::string& text,
                 std::chrono::milliseconds timeout);

// Empty when another user can enter every folder down to path; otherwise
// which folder is closed, so that a test acting as another user fails with
// the reason instead of waiting on a child that cannot get there.
std::string whatOtherUsersCannotReach(const std::string& path);
