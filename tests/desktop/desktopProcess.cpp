/*
 * Starts a program with posix_spawn, sends its output to two files and follows it to its end by
 * polling. waitForExit is the one place that stores the exit status; running, signal and
 * howItEnded go through it, so a filled status_ means the child is already reaped and its pid is
 * no longer ours. Tests watch the output files with readWholeFile and waitForText while the child
 * runs. A DesktopInstall must outlive the processes started from its folder, since its destructor
 * deletes that folder.
 */
#include "desktopProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "support/gameFiles.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr std::chrono::milliseconds kPollPeriod{20};

// The inherited environment, then the window-less drivers, then the overrides;
// a later setting of a name replaces an earlier one. (SDL's offscreen video
// driver tries graphics libraries that leak under the leak checker; the dummy
// one does not.)
std::vector<std::string> childEnvironment(const std::string& executable,
                                          const std::vector<std::string>& extra) {
  std::map<std::string, std::string> byName;
  auto set = [&](const std::string& variable) {
    // The name is the part before the first '=': SDL_VIDEODRIVER=x11 in extra lands on the key
    // SDL_VIDEODRIVER and replaces the dummy entry set before it.
    byName[variable.substr(0, variable.find('='))] = variable;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) set(*entry);
  set("SDL_VIDEODRIVER=dummy");
  set("SDL_AUDIODRIVER=dummy");
  // The single-instance lock goes to the copy's own runtime folder (made by
  // DesktopInstall beside it), never to the real user's.
  set("XDG_RUNTIME_DIR=" + fs::path(executable).parent_path().string() + "/run");
  for (const std::string& variable : extra) set(variable);
  std::vector<std::string> environment;
  for (const auto& named : byName) environment.push_back(named.second);
  return environment;
}

// The pointers lead into words, which must stay alive and unchanged until posix_spawn returns; the
// closing null ends the list.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DesktopInstall::DesktopInstall() {
  std::random_device device;
  folder_ = (fs::temp_directory_path() / ("zelbydog-desktop-" + std::to_string(device()))).string();
  fs::create_directories(folder_);
  // The copy's own runtime folder (for its single-instance lock), private as
  // the real one is.
  fs::create_directories(runtimeFolder());
  fs::permissions(runtimeFolder(), fs::perms::owner_all, fs::perm_options::replace);
  fs::copy_file(ZD_DESKTOP_EXE, executable());
  copyGameFiles(folder_);
}

DesktopInstall::~DesktopInstall() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

DesktopProcess::DesktopProcess(const std::string& executable,
                               const std::vector<std::string>& arguments,
                               const std::string& outputFile, const std::string& errorFile,
                               const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> argv = {executable};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = childEnvironment(executable, extraEnvironment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args = pointersTo(argv);
  std::vector<char*> env = pointersTo(envp);
  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno. On failure pid_ stays -1, which
  // the other methods take as never started.
  spawnError_ = posix_spawn(&pid, executable.c_str(), &actions, nullptr, args.data(), env.data());
  if (spawnError_ == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

DesktopProcess::~DesktopProcess() {
  // A reaped child's pid may already belong to another process, so it gets no signal.
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGKILL);
  int ignored = 0;
  ::waitpid(pid_, &ignored, 0);
}

std::optional<int> DesktopProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_ && pid_ > 0) {
    int status = 0;
    // Polled before the deadline is checked, so a timeout of 0 still looks once; running() depends
    // on that.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Exit status 3 gives status_ 3 and endingSignal_ 0; death by SIGKILL gives -1 and 9, and -1
      // cannot be a real exit status.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollPeriod);
  }
  return status_;
}

bool DesktopProcess::running() { return pid_ > 0 && !waitForExit(std::chrono::milliseconds(0)); }

void DesktopProcess::signal(int number) {
  // running() reaps a child that has ended. One that ends just after the check stays a zombie
  // holding its pid, so kill cannot hit a stranger.
  if (running()) ::kill(pid_, number);
}

std::string DesktopProcess::howItEnded() {
  if (pid_ <= 0) return std::string("never started: ") + std::strerror(spawnError_);
  if (running()) return "still running";
  if (endingSignal_ != 0) return std::string("ended by signal ") + ::strsignal(endingSignal_);
  // running() has just returned false with pid_ set, so status_ holds a value here.
  return "exited with status " + std::to_string(*status_);
}

std::string readWholeFile(const std::string& path) {
  // A file that is missing or cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool waitForText(const std::string& path, const std::string& text,
                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (readWholeFile(path).find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPeriod);
  }
}

std::string whatOtherUsersCannotReach(const std::string& path) {
  fs::path walked;
  // For /tmp/a this checks /, /tmp and /tmp/a in turn, for the right to pass through a folder.
  for (const fs::path& part : fs::absolute(path)) {
    walked /= part;
    if ((fs::status(walked).permissions() & fs::perms::others_exec) == fs::perms::none) {
      return walked.string() + " is closed to other users: set TMPDIR to a folder they can enter";
    }
  }
  return "";
}
