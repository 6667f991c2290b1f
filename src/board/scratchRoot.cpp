#include "board/scratchRoot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "zelbydog-board-replays-";

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// Whether the board that made the folder is gone: its lock can be taken (the
// lock dies with its board). A folder without a lock is left alone: it may be
// one a board is making just now, or one of a board that keeps none.
bool abandoned(const fs::path& folder) {
  const int fd = open((folder / "lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

ScratchRoot::~ScratchRoot() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  if (lock_ >= 0) close(lock_);
}

bool ScratchRoot::make(std::string* error) { return makeIn(temporaryFolder(), error); }

bool ScratchRoot::makeIn(const std::string& parent, std::string* error) {
  std::error_code listError;
  for (const fs::directory_entry& entry : fs::directory_iterator(parent, listError)) {
    const std::string name = entry.path().filename().string();
    struct stat s {};
    // Only our own folders, never one through a link.
    if (name.rfind(kPrefix, 0) != 0 || lstat(entry.path().c_str(), &s) != 0 ||
        !S_ISDIR(s.st_mode) || s.st_uid != getuid() || !abandoned(entry.path())) {
      continue;
    }
    std::error_code ignored;
    if (fs::remove_all(entry.path(), ignored) > 0) ++removed_;
  }
  std::string pattern = parent + "/" + kPrefix + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "cannot make a scratch folder for replays in " + parent;
    return false;
  }
  path_ = pattern;
  if (!takeLock()) {
    *error = "cannot lock the scratch folder " + path_;
    return false;
  }
  return true;
}

// The lock is taken under a name no board looks at, then given its own: a
// board sweeping at this moment sees no lock (and leaves the folder alone) or
// a held one, never a free lock that is about to be taken.
bool ScratchRoot::takeLock() {
  const std::string taking = path_ + "/lock.taking";
  lock_ = open(taking.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  return lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) == 0 &&
         rename(taking.c_str(), (path_ + "/lock").c_str()) == 0;
}
