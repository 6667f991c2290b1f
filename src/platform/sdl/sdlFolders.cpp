// The data and save folders the entry point chose (see desktopPaths.h).
#include <cstdio>
#include <cstring>

#include "platform/common/folderCreation.h"
#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"

namespace {

GamePaths chosen;
// Two flags, so that a failed attempt is remembered too: the folder is tried, and its failure
// reported, once per desktopUsePaths.
bool saveFolderTried = false;
bool saveFolderMade = false;

bool copyOut(const std::string& folder, char* out, size_t capacity) {
  // The extra 1 is the terminating null: a 10-character folder needs a capacity of 11. On false,
  // out is left untouched.
  if (folder.empty() || folder.size() + 1 > capacity) return false;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return true;
}

}  // namespace

void desktopUsePaths(const GamePaths& paths) {
  chosen = paths;
  // Without this reset, the result for the previous save folder would stand for the new one.
  saveFolderTried = false;
  saveFolderMade = false;
}

const GamePaths& desktopPaths() { return chosen; }

bool platformDataFolder(char* out, size_t capacity) {
  return copyOut(chosen.dataFolder, out, capacity);
}

// Private to the player: the folder may hold names they typed.
bool platformSaveFolder(char* out, size_t capacity) {
  if (!saveFolderTried && !chosen.saveFolder.empty()) {
    saveFolderTried = true;
    saveFolderMade = makeFolderWithParents(chosen.saveFolder.c_str(), 0700);
    if (!saveFolderMade) {
      std::fprintf(stderr, "zelbydog: cannot make the folder %s: scores will not be kept\n",
                   chosen.saveFolder.c_str());
    }
  }
  // Still false when no save folder was chosen, since nothing was tried.
  return saveFolderMade && copyOut(chosen.saveFolder, out, capacity);
}
