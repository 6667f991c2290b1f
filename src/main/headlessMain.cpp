// zelbydog-headless: the whole game on a virtual clock, driven by an input
// script, with screenshots and state dumps of chosen frames.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <utility>

#include "core/gameCore.h"
#include "main/headlessOptions.h"
#include "main/inputScript.h"
#include "main/pictureCheck.h"
#include "main/screenshot.h"
#include "main/scriptPlayer.h"
#include "main/stateDump.h"
#include "main/stateHash.h"
#include "platform/common/outputFiles.h"
#include "platform/headless/headlessControl.h"
#include "state/gameState.h"

namespace {

// These are globals because the present observer takes no arguments yet needs the options and the
// log.
HeadlessOptions options;
// Once set it stays set: the run carries on after a failed write, and main turns the flag into
// exit status 1.
bool outputFailed = false;
OutputFile hashLogFile;
HashLog hashLog;

// Frame -1 is the start-up splash.
void writeOutputsOf(int32_t frame) {
  // There is no early exit from the loop, so one frame can go to several paths.
  for (const FrameOutput& shot : options.screenshots) {
    std::string error;
    if (shot.frame == frame && !writeScreenshot(shot.path, &error)) {
      std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
      outputFailed = true;
    }
  }
  // The splash can only be photographed; a state dump needs a frame of 0 or more.
  if (frame < 0) return;
  for (const FrameOutput& state : options.states) {
    if (state.frame != frame) continue;
    const std::string json = gameStateJson(frame);
    std::string error;
    if (!writeOutputFile(state.path, json.data(), json.size(), &error)) {
      std::fprintf(stderr, "zelbydog-headless: cannot write state %s\n", error.c_str());
      outputFailed = true;
    }
  }
}

bool loadScript(InputScript* script) {
  if (options.inputPath.empty()) return true;
  std::string error;
  if (!loadInputScriptFile(options.inputPath, script, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
    return false;
  }
  return true;
}

CoreOptions configureMachine(const InputScript& script) {
  headlessSetTick(options.startTick);
  headlessSetPitches(options.xPitch, options.yPitch);
  if (!options.dataFolder.empty()) headlessSetDataFolder(options.dataFolder.c_str());
  // The option wins over the script: with 5 on the command line and "seed 9" in the script, the
  // core gets 5. A seed of 0 counts as given.
  const std::optional<uint32_t> seed = options.seed ? options.seed : script.seed;
  CoreOptions core;
  if (seed) {
    core.seedGiven = true;
    core.seed = *seed;
  }
  return core;
}

// Deviation [hash-log]: each frame's outputs are taken as it is presented, before its message drain.
void afterPresent() {
  // Pictures presented outside the frame loop belong to no numbered frame.
  if (!game.frameLoopRunning) return;
  // framesRun already counts the frame being presented, so frame 0 is written when it stands at 1.
  writeOutputsOf(game.framesRun - 1);
  if (hashLogFile.isOpen()) hashLogFile.write(hashLog.lineFor(game.framesRun - 1));
}

bool openHashLog() {
  if (options.hashLogPath.empty()) return true;
  std::string error;
  if (hashLogFile.open(options.hashLogPath, &error)) return true;
  std::fprintf(stderr, "zelbydog-headless: cannot write the hash log %s\n", error.c_str());
  return false;
}

bool closeHashLog() {
  if (!hashLogFile.isOpen()) return true;
  std::string error;
  if (hashLogFile.finish(&error)) return true;
  std::fprintf(stderr, "zelbydog-headless: cannot write the hash log %s\n", error.c_str());
  return false;
}

// The core's loop on the virtual clock, bounded by the frame count; returns
// the frames run and the time their frame work took.
int32_t runBounded(const CoreOptions& core, ScriptPlayer& player, int32_t frameLimit,
                   double* workMicroseconds) {
  // Events of frame 0 must be waiting before the core starts.
  player.postEventsUpTo(0);
  // On failure workMicroseconds is not written, so the caller must have set it beforehand.
  if (!coreStart(core)) return 0;
  // Must come before the loop, whose first frame draws over the splash.
  writeOutputsOf(-1);  // display memory still holds the splash
  headlessSetPresentObserver(afterPresent);
  double total = 0;
  // The inner wait ends only because platformSleep moves the virtual clock on; no real time needs
  // to pass.
  while (game.framesRun < frameLimit) {
    while (!coreFrameDue()) platformSleep(coreMsUntilFrameDue());
    // Posts one frame ahead, because a frame drains its messages after presenting: events of frame
    // 1 must be queued before frame 0 runs.
    player.postEventsUpTo(game.framesRun + 1);
    // Times coreRunFrame alone, not the waiting. Screenshots, dumps and log lines made as the
    // frame is presented do count.
    const auto begin = std::chrono::steady_clock::now();
    const bool goOn = coreRunFrame();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                 .count();
    // The core can end the run before the limit; the last frame's time is already in the total.
    if (!goOn) break;
  }
  coreShutdown();
  *workMicroseconds = total;
  return game.framesRun;
}

// Tests rely on running with blank pictures, so this is only a warning here.
void warnOfUnreadablePictures() {
  char folder[kPathCapacity];
  if (!platformDataFolder(folder, sizeof folder)) return;
  // The data folder must end in a separator, as "Graph/" is appended directly.
  const std::string problem = unreadablePictures(std::string(folder) + "Graph/");
  if (problem.empty()) return;
  std::fprintf(stderr, "zelbydog-headless: warning: %s; they are drawn blank\n", problem.c_str());
}

}  // namespace

// Exits with 2 when the options, script or run length are refused, 1 when an output fails, else 0.
int main(int argc, char** argv) {
  platformPrepareWrites();
  std::string error;
  if (!parseHeadlessOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n%s", error.c_str(), kHeadlessUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kHeadlessUsage, stdout);
    return 0;
  }
  InputScript script;
  if (!loadScript(&script)) return 2;
  // Has to come before the script is moved into the player, since it reads the script's seed, and
  // before the picture warning, which looks in the data folder set here.
  const CoreOptions core = configureMachine(script);
  warnOfUnreadablePictures();
  ScriptPlayer player(std::move(script));
  int32_t frameLimit = 0;
  if (!headlessRunLength(options, player.lastEventFrame(), &frameLimit, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
    return 2;
  }
  // Opened only after the checks above, so a refused command line does not touch the log.
  if (!openHashLog()) return 1;
  double microseconds = 0;
  const int32_t frames = runBounded(core, player, frameLimit, &microseconds);
  if (!closeHashLog()) outputFailed = true;
  if (options.timedemo) {
    // The test avoids dividing by zero when no frame ran; 500 frames in 2,000,000 us print as
    // 4000.000.
    std::printf("timedemo: %d frames, %.3f us per frame\n", frames,
                frames > 0 ? microseconds / frames : 0.0);
  }
  return outputFailed ? 1 : 0;
}
