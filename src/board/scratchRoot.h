// The board's scratch folder for replays: one per board process under
// TMPDIR, locked for as long as the process lives, so that a board started
// later removes the folders of boards that died (by SIGKILL too).
#pragma once

#include <string>

class ScratchRoot {
 public:
  ScratchRoot() = default;
  ~ScratchRoot();
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  // Removes what dead boards left, then makes and locks this board's folder
  // under TMPDIR (or under `parent`). False with a message.
  bool make(std::string* error);
  bool makeIn(const std::string& parent, std::string* error);
  const std::string& path() const { return path_; }
  int leftoversRemoved() const { return removed_; }

 private:
  bool takeLock();

  std::string path_;
  int lock_ = -1;
  int removed_ = 0;
};
