#include "board/replayChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Exit statuses of a child that never became the replay.
constexpr int kSetUpFailed = 126;
constexpr int kExecFailed = 127;

void limit(int resource, rlim_t value, rlim_t hard) {
  const struct rlimit r { value, hard };
  setrlimit(resource, &r);
}

void limit(int resource, rlim_t value) { limit(resource, value, value); }

// In the child, between vfork and exec: system calls only. Nothing here
// allocates or writes the board's memory (the child shares it until exec).
[[noreturn]] void becomeReplay(const ChildLimits& limits, pid_t board, const char* folder,
                               const char* errorsPath, char* const* argv) {
  // The replay dies with the board, even one killed with SIGKILL.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != board) _exit(kSetUpFailed);
  const int devNull = open("/dev/null", O_RDWR);
  const int errors = open(errorsPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (devNull < 0 || errors < 0) _exit(kSetUpFailed);
  dup2(devNull, 0);
  dup2(devNull, 1);
  dup2(errors, 2);
  // Nothing of the board's (its sockets, its database) goes with the child.
  if (syscall(SYS_close_range, 3u, ~0u, 0u) != 0) {
    for (int fd = 3; fd < 65536; ++fd) close(fd);
  }
  // The board blocks its stop signals and ignores SIGPIPE and SIGXFSZ; the replay may not.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  // The hard limit a second later, so the replay hears SIGXCPU (and its
  // reason is known) rather than the kernel's SIGKILL at an equal limit.
  limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds),
        static_cast<rlim_t>(limits.cpuSeconds) + 1);
  if (limits.memoryBytes > 0) limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
  limit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.fileBytes));
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_NPROC, 64);
  if (chdir(folder) != 0) _exit(kSetUpFailed);
  execv(argv[0], argv);
  _exit(kExecFailed);
}

int openPidfd(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
#else
  (void)child;
  errno = ENOSYS;
  return -1;
#endif
}

// Whether the child ended within `ms`, told by its pidfd becoming readable;
// a kernel without pidfds is polled instead.
bool endsWithin(pid_t child, int pidfd, int64_t ms) {
  if (pidfd >= 0) {
    pollfd watch{pidfd, POLLIN, 0};
    const int ready = poll(&watch, 1, static_cast<int>(ms));
    return ready > 0 || (ready < 0 && errno != EINTR);
  }
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == child) {
    return true;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms < 2 ? ms : 2));
  return false;
}

ChildEnd reap(pid_t child, bool killed) {
  int status = 0;
  struct rusage usage {};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  ChildEnd end;
  end.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
    end.kind = ChildEnd::Kind::PastTime;
  } else if (WIFSIGNALED(status)) {
    end.kind = ChildEnd::Kind::Signalled;
    end.signal = WTERMSIG(status);
  } else if (WEXITSTATUS(status) == kSetUpFailed || WEXITSTATUS(status) == kExecFailed) {
    end.kind = ChildEnd::Kind::NotStarted;
    end.status = WEXITSTATUS(status);
    end.why = WEXITSTATUS(status) == kExecFailed ? "the runner could not be started"
                                                 : "the replay could not be set up";
  } else {
    end.kind = ChildEnd::Kind::Exited;
    end.status = WEXITSTATUS(status);
  }
  return end;
}

}  // namespace

ChildEnd runReplayChild(const std::vector<std::string>& words, const std::string& folder,
                        const std::string& errorsPath, const ChildLimits& limits) {
  std::vector<std::string> copies = words;
  std::vector<char*> argv;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t board = getpid();
  // vfork: the board's page tables are not copied for a child that only sets
  // itself up with system calls and execs; the worker waits until it has.
  const pid_t child = vfork();
  if (child == 0) becomeReplay(limits, board, folder.c_str(), errorsPath.c_str(), argv.data());
  if (child < 0) {
    ChildEnd end;
    end.why = std::string("vfork failed: ") + std::strerror(errno);
    return end;
  }
  const int pidfd = openPidfd(child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
  bool killed = false;
  for (;;) {
    const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(
                             deadline - std::chrono::steady_clock::now())
                             .count();
    if (left <= 0) {
      kill(child, SIGKILL);
      killed = true;
      break;
    }
    if (endsWithin(child, pidfd, left)) break;
  }
  if (pidfd >= 0) close(pidfd);
  return reap(child, killed);
}
