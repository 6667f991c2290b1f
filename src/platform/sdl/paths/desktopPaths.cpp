/*
 * Decides where the game reads its data and keeps its scores and settings, recording a reason for
 * each choice. currentPathRequest gathers the options, the environment and the executable's
 * folder; resolveGamePaths turns them into a GamePaths, testing folders through the PathProbe it
 * is given. Data is settled before scores, because the score folder depends on the layout found.
 * describeGamePaths turns the result into text for the player.
 */
#include "platform/sdl/paths/desktopPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/common/posixFiles.h"
#include "platform/platform.h"
#include "platform/sdl/paths/userFolders.h"

namespace {

const char* const kGameFolder = "zelbydog/";

// An empty folder stays empty: adding a '/' would turn "no folder" into the root.
std::string withSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

// "a/b/../c/" as "a/c/": the installed data folder reads as the player expects.
std::string collapsed(const std::string& folder) {
  std::string out;
  size_t at = 0;
  while (at < folder.size()) {
    const size_t slash = folder.find('/', at);
    // Each part keeps its '/', so "a/b/" yields "a/" and "b/"; a last part without one runs to the
    // end.
    const std::string part = folder.substr(at, slash == std::string::npos ? slash : slash - at + 1);
    at = slash == std::string::npos ? folder.size() : slash + 1;
    // Starts before the closing '/' of out, so it finds the one that ends the parent: index 1 in
    // "a/b/", and the erase below then leaves "a/".
    const size_t previous = out.find_last_of('/', out.size() >= 2 ? out.size() - 2 : 0);
    // A ".." with nothing before it to cancel, or only another "../", is kept: "../../c/" comes
    // out unchanged.
    const bool canDrop = !out.empty() && out != "/" &&
                         out.compare(out.size() >= 3 ? out.size() - 3 : 0, 3, "../") != 0;
    if (part == "../" && canDrop) {
      out.erase(previous == std::string::npos ? 0 : previous + 1);
    } else if (part != "./" || out.empty()) {
      out += part;
    }
  }
  return out;
}

// $XDG_<kind>_HOME/zelbydog/, else ~/<fallback>/zelbydog/; empty without a home.
std::string xdgFolder(const std::string& set, const std::string& home, const char* fallback,
                      const char* variable, std::string* reason) {
  // Nothing is put between base and kGameFolder, so base has to end in '/'. An empty base is
  // passed on as it is, since "zelbydog/" alone would be a path relative to the working directory.
  const std::string base = xdgBaseFolder(set, home, fallback, variable, reason);
  return base.empty() ? base : base + kGameFolder;
}

std::string playerDataFolder(const PathRequest& request, std::string* reason) {
  return xdgFolder(request.xdgDataHome, request.home, ".local/share", "XDG_DATA_HOME", reason);
}

// The first match wins: the option, Graph/ beside the executable, then the installed folder. The
// option is taken without a probe and leaves paths->installed unset, so such a run counts as
// portable when the scores are placed.
void chooseData(const PathRequest& request, const PathProbe& probe, GamePaths* paths) {
  if (!request.dataOption.empty()) {
    paths->dataFolder = withSlash(request.dataOption);
    paths->dataReason = "chosen with --data";
    return;
  }
  const std::string beside = request.executableFolder;
  if (probe.isFolder(beside + "Graph")) {
    paths->dataFolder = beside;
    paths->dataReason = "portable: Graph/ is beside the executable";
    return;
  }
  const std::string shared = collapsed(withSlash(beside + request.installedDataPath));
  if (!request.installedDataPath.empty() && probe.isFolder(shared + "Graph")) {
    paths->installed = true;
    paths->dataFolder = shared;
    paths->dataReason = "installed: Graph/ is in the share folder next to the executable's";
    return;
  }
  // Nothing to play with: the start-up check names what is missing from here.
  paths->dataFolder = beside;
  paths->dataReason = "no Graph/ beside the executable nor in " + shared;
}

// Deviation [score-folder]: an installed game keeps the scores in the player's data folder.
void chooseSave(const PathRequest& request, const PathProbe& probe, GamePaths* paths) {
  if (!request.saveOption.empty()) {
    paths->saveFolder = withSlash(request.saveOption);
    paths->saveReason = "chosen with --save-dir";
    return;
  }
  // Worked out before the layout is looked at, because both the installed case and the unwritable
  // Graph/ fall back on it.
  std::string xdgReason;
  const std::string player = playerDataFolder(request, &xdgReason);
  if (paths->installed) {
    paths->saveFolder = player;
    paths->saveReason = "the player's data folder (" + xdgReason + ")";
    return;
  }
  // Relies on chooseData having filled in dataFolder with its closing '/'.
  const std::string graph = paths->dataFolder + "Graph/";
  if (probe.isWritableFolder(graph)) {
    paths->saveFolder = graph;
    paths->saveReason = "portable: beside the pictures";
    return;
  }
  paths->saveFolder = player;
  paths->saveReason = graph + " cannot be written, so the player's data folder (" + xdgReason + ")";
  // Set only on this fallback, where scores land somewhere the player may not expect; player is
  // empty when no home folder was found.
  paths->notice = player.empty()
                      ? "zelbydog: " + graph + " cannot be written and there is no home folder:" +
                            " scores will not be kept\n"
                      : "zelbydog: " + graph + " cannot be written; scores are kept in " + player +
                            " instead\n";
}

void chooseSettings(const PathRequest& request, GamePaths* paths) {
  std::string reason;
  const std::string folder =
      xdgFolder(request.xdgConfigHome, request.home, ".config", "XDG_CONFIG_HOME", &reason);
  // Without a folder the path stays empty rather than naming a zelbydog.conf in the working
  // directory.
  paths->settingsFile = folder.empty() ? "" : folder + "zelbydog.conf";
  paths->settingsReason = reason;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isWritableFolder(const std::string& path) {
  // Creating or renaming a file in a folder takes search permission as well as write permission,
  // hence X_OK.
  return isFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string line(const char* label, const std::string& value, const std::string& reason) {
  return std::string(label) + (value.empty() ? "(none)" : value) + "\n    " + reason + "\n";
}

}  // namespace

// chooseSave reads the installed flag and dataFolder that chooseData writes, so these two calls
// cannot be swapped.
GamePaths resolveGamePaths(const PathRequest& request, const PathProbe& probe) {
  GamePaths paths;
  chooseData(request, probe, &paths);
  chooseSave(request, probe, &paths);
  chooseSettings(request, &paths);
  return paths;
}

PathProbe fileSystemProbe() { return PathProbe{isFolder, isWritableFolder}; }

PathRequest currentPathRequest(const std::string& dataOption, const std::string& saveOption) {
  PathRequest request;
  char folder[kPathCapacity];
  if (posixExecutableFolder(folder, sizeof folder)) request.executableFolder = folder;
#ifdef ZD_INSTALLED_DATA_PATH
  // Without this definition the path stays empty and chooseData never picks the installed layout.
  request.installedDataPath = ZD_INSTALLED_DATA_PATH;
#endif
  request.dataOption = dataOption;
  request.saveOption = saveOption;
  request.home = userHomeFolder();
  request.xdgDataHome = environmentValue("XDG_DATA_HOME");
  request.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
  return request;
}

std::string describeGamePaths(const GamePaths& paths) {
  std::string text =
      std::string("layout:      ") + (paths.installed ? "installed" : "portable") + "\n";
  text += line("data:        ", paths.dataFolder, paths.dataReason);
  // The file name is added only to a real folder, so an empty one reaches line() empty and shows
  // as "(none)".
  text += line("scores:      ", paths.saveFolder.empty() ? "" : paths.saveFolder + "highscore.dat",
               paths.saveReason);
  text += line("screenshots: ", paths.saveFolder.empty() ? "" : paths.saveFolder + "screenshots/",
               "in the scores' folder");
  text += line("settings:    ", paths.settingsFile, paths.settingsReason);
  return text;
}
