// zelbydog: the desktop game. Chooses its folders, reads the settings, makes
// sure there is a display and pictures to show, then drives the core at the
// game's pace; it can record what is played, or replay a recording, as an
// input script.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/gameCore.h"
#include "core/sessionRecording.h"
#include "main/desktop/desktopOptions.h"
#include "main/desktop/desktopPause.h"
#include "main/pictureCheck.h"
#include "platform/common/playerFiles.h"
#include "platform/platform.h"
#include "platform/sdl/desktopControl.h"
#include "script/inputScript.h"
#include "script/scriptPlayer.h"
#include "state/gameState.h"

#ifndef ZD_VERSION
#define ZD_VERSION "0"
#endif

namespace {

std::FILE* recording = nullptr;
std::string recordingPath;
std::unique_ptr<ScriptPlayer> replay;

// The keys the last drain handled, into the recording if there is one.
void collectHandledKeys() {
  const std::string lines = takeRecordedLines();
  if (recording != nullptr) std::fputs(lines.c_str(), recording);
}

// Closes the recording; false, after saying so, when some of it was not written
// (a full disk), so a cut-off recording never passes for a whole one.
bool finishRecording() {
  if (recording == nullptr) return true;
  // How long the session ran, so a replay plays to its very end.
  std::fputs(recordingEnd(game.framesRun).c_str(), recording);
  const bool written = std::ferror(recording) == 0;
  const bool closed = std::fclose(recording) == 0;
  recording = nullptr;
  if (written && closed) return true;
  std::fprintf(stderr, "zelbydog: the recording %s is incomplete: not every key could be written\n",
               recordingPath.c_str());
  return false;
}

// Opened before the single-instance lock, so that a FIFO or a folder is
// refused at once instead of holding the lock while the open waits.
bool openRecording(const std::string& path, PlayerOutputFile* file) {
  std::string problem;
  if (file->open(path, &problem)) return true;
  std::fprintf(stderr, "zelbydog: cannot write the recording to %s: %s\n", path.c_str(),
               problem.c_str());
  return false;
}

// The seed goes first, so the replay deals the same mazes.
bool startRecording(const std::string& path, PlayerOutputFile* file, CoreOptions* core) {
  recordingPath = path;
  std::string problem;
  recording = file->start(&problem);
  if (recording == nullptr) {
    std::fprintf(stderr, "zelbydog: cannot write the recording to %s: %s\n", path.c_str(),
                 problem.c_str());
    return false;
  }
  // Line by line, so a game that ends badly still leaves its keys behind.
  std::setvbuf(recording, nullptr, _IOLBF, BUFSIZ);
  core->seed = coreChooseSeed(*core);
  std::fputs(recordingHeader(*core->seed).c_str(), recording);
  return true;
}

bool startReplay(const std::string& path, CoreOptions* core) {
  InputScript script;
  std::string error;
  if (!loadInputScriptFile(path, &script, &error)) {
    std::fprintf(stderr, "zelbydog: %s\n", error.c_str());
    return false;
  }
  replay = std::make_unique<ScriptPlayer>(std::move(script));
  core->script = replay.get();
  return true;
}

// The frame loop at the game's pace, until the window's end.
void runFrames() {
  for (;;) {
    if (pauseWanted()) {
      holdPause();
      continue;
    }
    // Deviation [wait-sleeps]: sleep until the frame is due, then ask again.
    if (const uint32_t wait = coreMsUntilFrameDue()) {
      coreUseIdleTime();
      platformSleep(wait);
      continue;
    }
    const bool goOn = coreRunFrame();
    collectHandledKeys();
    if (!goOn) break;
  }
}

// While this copy holds the single running name: the recording, the window,
// the frames.
int playClaimed(CoreOptions core, const std::string& recordPath, PlayerOutputFile* recordFile) {
  // Only the copy that runs empties the recording: a second one would
  // truncate the first one's.
  if (!recordPath.empty() && !startRecording(recordPath, recordFile, &core)) return 2;
  // Deviation [no-display]: without a display there is nothing to play on,
  // so say so with a failing status.
  if (!coreStart(core)) return 1;
  // The table start-up read: the screens after a game over follow it, so a
  // headless replay starts from it too.
  if (recording != nullptr) std::fputs(recordingTableLine().c_str(), recording);
  collectHandledKeys();
  runFrames();
  coreShutdown();
  return 0;
}

// 0 also when another copy was brought to the front.
int playGame(const CoreOptions& core, const std::string& recordPath) {
  PlayerOutputFile recordFile;
  if (!recordPath.empty() && !openRecording(recordPath, &recordFile)) return 2;
  if (!coreClaimInstance()) return 0;
  const int status = playClaimed(core, recordPath, &recordFile);
  desktopReleaseInstance();
  return status;
}

bool picturesReadable() {
  const std::string problem = unreadablePictures(desktopPaths().dataFolder + "Graph/");
  if (problem.empty()) return true;
  desktopReportFault("Zelby-Dog cannot start", problem);
  return false;
}

// What --help, --version and the --print options show must reach stdout: a
// full disk is said, with a failing status, instead of passing for an answer.
int printedStatus() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "zelbydog: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}

int run(const DesktopOptions& options) {
  desktopUsePaths(resolveGamePaths(currentPathRequest(options.dataFolder, options.saveFolder),
                                   fileSystemProbe()));
  if (options.printPaths) {
    std::fputs(describeGamePaths(desktopPaths()).c_str(), stdout);
    return printedStatus();
  }
  desktopLoadSettings(desktopPaths().settingsFile);
  DesktopRenderer renderer;
  if (desktopRendererNamed(options.renderer, &renderer)) desktopForceRenderer(renderer);
  if (options.printSettings) {
    std::fputs(desktopDescribeSettings().c_str(), stdout);
    return printedStatus();
  }
  // Before the single-instance lock: a copy that cannot be seen must not hold it.
  if (!desktopDisplayUsable()) return 1;
  if (!picturesReadable()) return 1;
  // Said once: the portable folder cannot keep the scores.
  std::fputs(desktopPaths().notice.c_str(), stderr);
  CoreOptions core;
  if (!options.replayPath.empty() && !startReplay(options.replayPath, &core)) return 2;
  return playGame(core, options.recordPath);
}

}  // namespace

int main(int argc, char** argv) {
  platformPrepareWrites();
  DesktopOptions options;
  std::string error;
  if (!parseDesktopOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zelbydog: %s\n%s", error.c_str(), desktopUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(desktopHelp().c_str(), stdout);
    return printedStatus();
  }
  if (options.version) {
    std::printf("zelbydog %s\n", ZD_VERSION);
    return printedStatus();
  }
  const int status = run(options);
  if (!finishRecording() && status == 0) return 1;
  return status;
}
