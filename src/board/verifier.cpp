#include "board/verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "board/boardErrors.h"

namespace fs = std::filesystem;

namespace {

Verdict failed(const std::string& why) {
  Verdict v;
  v.code = errorInfo(BoardError::ReplayFailed).code;
  v.reason = "the replay did not finish: " + why;
  return v;
}

// A folder of its own for one replay: the game's data (its pictures read,
// its score file written there) and the recording.
bool makeScratch(const VerifierLimits& limits, const std::string& recording, std::string* folder) {
  std::string pattern = limits.scratchRoot + "/replay-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return false;
  *folder = pattern;
  std::error_code error;
  for (const char* part : {"Graph", "Sound"}) {
    fs::copy(fs::path(limits.gameData) / part, fs::path(*folder) / part,
             fs::copy_options::recursive, error);
    if (error) return false;
  }
  fs::remove(fs::path(*folder) / "Graph/highscore.dat", error);
  std::ofstream out(*folder + "/run.txt", std::ios::binary);
  out << recording;
  return static_cast<bool>(out.flush());
}

void limit(int resource, rlim_t value, rlim_t hard) {
  const struct rlimit r { value, hard };
  setrlimit(resource, &r);
}

void limit(int resource, rlim_t value) { limit(resource, value, value); }

// In the child, between fork and exec: only calls that are safe there.
// Nothing here allocates: another thread may hold the allocator's lock.
[[noreturn]] void becomeHeadless(const VerifierLimits& limits, const char* folder,
                                 const char* errorsPath, char* const* argv) {
  const int devNull = open("/dev/null", O_RDWR);
  const int errors = open(errorsPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (devNull < 0 || errors < 0) _exit(126);
  dup2(devNull, 0);
  dup2(devNull, 1);
  dup2(errors, 2);
  // Nothing of the board's (its sockets, its database) goes with the child.
  if (syscall(SYS_close_range, 3u, ~0u, 0u) != 0) {
    for (int fd = 3; fd < 65536; ++fd) close(fd);
  }
  // The board blocks its stop signals and ignores SIGPIPE; the replay may not.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);  // the board ignores it; a replay that writes too much dies of it
  // The hard limit a second later, so the replay hears SIGXCPU (and its
  // reason is known) rather than the kernel's SIGKILL at an equal limit.
  limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds),
        static_cast<rlim_t>(limits.cpuSeconds) + 1);
  if (limits.memoryBytes > 0) limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
  limit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.fileBytes));
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_NPROC, 64);
  if (chdir(folder) != 0) _exit(126);
  execv(argv[0], argv);
  _exit(127);
}

// Waits for the child until the deadline, then kills it. The exit status, or
// -1 when the deadline passed.
int waitWithin(pid_t child, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return -2;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(5)) pause *= 2;
  }
}

std::string readSmallFile(const std::string& path, size_t cap) {
  std::ifstream in(path, std::ios::binary);
  std::string text(cap, '\0');
  in.read(text.data(), static_cast<std::streamsize>(cap));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::string whyItStopped(int status, const std::string& folder) {
  if (status == -1) return "it ran past its time";
  if (status == -2) return "it could not be waited for";
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU) return "it used up its processor time";
    if (signal == SIGXFSZ) return "it wrote too much";
    return "it was stopped by signal " + std::to_string(signal);
  }
  std::string errors = readSmallFile(folder + "/errors.txt", 300);
  while (!errors.empty() && errors.back() == '\n') errors.pop_back();
  return "it ended with status " + std::to_string(WEXITSTATUS(status)) +
         (errors.empty() ? "" : ": " + errors);
}

}  // namespace

Verdict verdictOfGames(const std::string& gamesJson) {
  const nlohmann::json record = nlohmann::json::parse(gamesJson, nullptr, false);
  if (record.is_discarded() || !record.is_object() || !record.contains("games") ||
      !record["games"].is_array() || !record["frames"].is_number_integer()) {
    return failed("its record of the games does not read");
  }
  Verdict best;
  best.frames = record["frames"].get<int32_t>();
  for (const nlohmann::json& played : record["games"]) {
    if (!played.is_object() || !played["score"].is_number_integer()) continue;
    const int32_t score = played["score"].get<int32_t>();
    // The first of equal scores, as the table would keep it.
    if (best.accepted && score <= best.score) continue;
    best.accepted = true;
    best.score = score;
    best.level = played["level"].is_number_integer() ? played["level"].get<int32_t>() : 0;
  }
  if (!best.accepted) {
    best.code = errorInfo(BoardError::NoFinishedGame).code;
    best.reason = errorInfo(BoardError::NoFinishedGame).reason;
  }
  return best;
}

Verdict verifyRecording(const std::string& recording, const VerifierLimits& limits) {
  std::string folder;
  if (!makeScratch(limits, recording, &folder)) {
    if (!folder.empty()) fs::remove_all(folder);
    return failed("the board could not make its scratch folder");
  }
  std::vector<std::string> words{
      limits.headless,       "--data", folder, "--input", folder + "/run.txt", "--games",
      folder + "/games.json"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string errorsPath = folder + "/errors.txt";
  const pid_t child = fork();
  if (child == 0) becomeHeadless(limits, folder.c_str(), errorsPath.c_str(), argv.data());
  Verdict verdict;
  if (child < 0) {
    verdict = failed("the board could not start it");
  } else {
    const int status = waitWithin(child, limits.wallSeconds);
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      verdict = verdictOfGames(
          readSmallFile(folder + "/games.json", static_cast<size_t>(limits.fileBytes)));
    } else {
      verdict = failed(whyItStopped(status, folder));
    }
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return verdict;
}
