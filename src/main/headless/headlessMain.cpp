// zelbydog-headless: the whole game on a virtual clock, driven by an input
// script, with screenshots and state dumps of chosen frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include <utility>

#include "core/gameCore.h"
#include "gfx/keptPicture.h"
#include "main/headless/frameTimes.h"
#include "main/headless/headlessOptions.h"
#include "main/headless/presentedPicture.h"
#include "main/headless/stateDump.h"
#include "main/headless/stateHash.h"
#include "main/pictureCheck.h"
#include "main/sessionGames.h"
#include "platform/headless/headlessControl.h"
#include "platform/headless/outputFiles.h"
#include "script/inputScript.h"
#include "script/scriptPlayer.h"
#include "state/gameState.h"
#include "state/rulesVersion.h"

namespace {

// Kept at file scope because onFramePresented is handed nothing but a frame number, yet needs the
// requested outputs, the open log and the games so far.
HeadlessOptions options;
// Set once and not cleared: a failed output does not stop the run, but main then exits with 1.
bool outputFailed = false;
OutputFile hashLogFile;
HashLog hashLog;
SessionGames sessionGames;

// Prints the reason for a failure itself; both callers add a second line saying what the file was
// for.
bool writeWholeFile(const std::string& path, const std::string& text) {
  std::string error;
  if (writeOutputFile(path, text.data(), text.size(), &error)) return true;
  std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
  return false;
}

// Frame -1 is the start-up splash.
void writeOutputsOf(int32_t frame) {
  // There is no early exit from the loop, since several screenshots may name the same frame.
  for (const FrameOutput& shot : options.screenshots) {
    std::string error;
    if (shot.frame == frame && !writeScreenshot(shot.path, &error)) {
      std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
      outputFailed = true;
    }
  }
  // States have no splash form: parseFrameOutput refuses the word for them, so their frames start
  // at 0.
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
  // Without --input the script stays as it was constructed, and the run goes on with that.
  if (options.inputPath.empty()) return true;
  std::string error;
  if (!loadInputScriptFile(options.inputPath, script, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
    return false;
  }
  return true;
}

// A recording that names its starting table replays from it: written into the
// save folder the run was given (never into the folder beside the runner).
bool placeStartingTable(const InputScript& script) {
  if (!script.scores) return true;
  if (options.dataFolder.empty() && options.saveFolder.empty()) {
    std::fprintf(stderr,
                 "zelbydog-headless: warning: the script names its starting high-score "
                 "table; give --data or --save-dir to replay from it\n");
    return true;
  }
  char folder[kPathCapacity];
  if (!platformSaveFolder(folder, sizeof folder)) return false;
  const std::string path = std::string(folder) + "highscore.dat";
  if (writeWholeFile(path, *script.scores)) return true;
  std::fprintf(stderr, "zelbydog-headless: cannot write the starting table to %s\n", path.c_str());
  return false;
}

void configureMachine() {
  headlessReset();  // a fresh machine, its message ring written once before any frame
  if (options.checkKeptPictures) setKeptPictureUse(KeptPictureUse::Check);
  headlessSetTick(options.startTick);
  headlessSetPitches(options.xPitch, options.yPitch);
  if (!options.dataFolder.empty()) headlessSetDataFolder(options.dataFolder.c_str());
  if (!options.saveFolder.empty()) headlessSetSaveFolder(options.saveFolder.c_str());
}

// Deviation [hash-log]: each frame's outputs are taken as it is presented, before its message
// drain.
void onFramePresented(int32_t frame) {
  writeOutputsOf(frame);
  // The log is open just when --hash-log was given; the games are followed in either case and
  // written out only for --games.
  if (hashLogFile.isOpen()) hashLogFile.write(hashLog.lineFor(frame));
  sessionGames.afterFrame(frame);
}

bool writeSessionGames(const InputScript& script, int32_t frames) {
  if (options.gamesPath.empty()) return true;
  sessionGames.finish(frames);
  const SessionFacts facts{kRulesVersion, script.rules, options.seed ? options.seed : script.seed,
                           frames};
  const std::string text =
      sessionGamesJson(sessionGames, facts, GamesChoice{options.onlyGameAt, options.onlyBestGame});
  if (options.gamesPath == "-") {
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  }
  if (writeWholeFile(options.gamesPath, text)) return true;
  std::fprintf(stderr, "zelbydog-headless: cannot write the games to %s\n",
               options.gamesPath.c_str());
  return false;
}

// Called before the run so that a path that cannot be written ends the program before any frame is
// played.
bool openHashLog() {
  if (options.hashLogPath.empty()) return true;
  std::string error;
  if (!hashLogFile.open(options.hashLogPath, &error)) {
    std::fprintf(stderr, "zelbydog-headless: cannot write the hash log %s\n", error.c_str());
    return false;
  }
  // The rules the digests stand for: ./dev hashes keeps them from moving under one version.
  hashLogFile.write("rules " + std::to_string(kRulesVersion) + "\n");
  return true;
}

// A log that was not asked for counts as closed. Otherwise finish gives the final word on whether
// the lines were written.
bool closeHashLog() {
  if (!hashLogFile.isOpen()) return true;
  std::string error;
  if (hashLogFile.finish(&error)) return true;
  std::fprintf(stderr, "zelbydog-headless: cannot write the hash log %s\n", error.c_str());
  return false;
}

// The wait before a frame, as the desktop spends it; timed apart from the
// frames. Only when asked: on the virtual clock nothing waits, and a run that
// only replays a game (the world board's) is the sooner done without it.
void useIdleTime(FrameTimes* frameTimes) {
  if (coreMsUntilFrameDue() == 0) return;
  if (frameTimes != nullptr) frameTimes->beforeIdle();
  const bool used = coreUseIdleTime();
  if (frameTimes != nullptr) frameTimes->afterIdle(used);
}

// The core's loop on the virtual clock, bounded by the frame count; returns
// the frames run and the time their frame work took.
int32_t runBounded(ScriptPlayer& player, int32_t frameLimit, FrameTimes* frameTimes,
                   double* workMicroseconds) {
  CoreOptions core;
  core.seed = options.seed;
  core.script = &player;
  core.framePresented = onFramePresented;
  if (!coreStart(core)) return 0;
  writeOutputsOf(-1);  // display memory still holds the splash
  double total = 0;
  while (game.framesRun < frameLimit) {
    if (options.workBetweenFrames) useIdleTime(frameTimes);
    while (const uint32_t wait = coreMsUntilFrameDue()) platformSleep(wait);
    if (frameTimes != nullptr) frameTimes->beforeFrame();
    const auto begin = std::chrono::steady_clock::now();
    const bool goOn = coreRunFrame();
    total +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    if (frameTimes != nullptr) frameTimes->afterFrame();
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
  const std::string problem = unreadablePictures(std::string(folder) + "Graph/");
  if (problem.empty()) return;
  std::fprintf(stderr, "zelbydog-headless: warning: %s; they are drawn blank\n", problem.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  platformPrepareWrites();
  std::string error;
  if (!parseHeadlessOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n%s", error.c_str(), headlessUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(headlessHelp().c_str(), stdout);
    return 0;
  }
  InputScript script;
  if (!loadScript(&script)) return 2;
  configureMachine();
  if (!placeStartingTable(script)) return 1;
  warnOfUnreadablePictures();
  InputScript facts;
  facts.seed = script.seed;
  facts.rules = script.rules;
  ScriptPlayer player(std::move(script));
  int32_t frameLimit = 0;
  if (!headlessRunLength(options, player.lastEventFrame(), player.recordedFrames(), &frameLimit,
                         &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
    return 2;
  }
  if (!openHashLog()) return 1;
  double microseconds = 0;
  std::unique_ptr<FrameTimes> frameTimes;
  if (!options.frameTimesPath.empty()) frameTimes = std::make_unique<FrameTimes>(frameLimit);
  const int32_t frames = runBounded(player, frameLimit, frameTimes.get(), &microseconds);
  if (!closeHashLog()) outputFailed = true;
  if (frameTimes != nullptr && !writeWholeFile(options.frameTimesPath, frameTimes->text())) {
    outputFailed = true;
  }
  if (!writeSessionGames(facts, frames)) outputFailed = true;
  if (options.timedemo) {
    std::printf("timedemo: %d frames, %.3f us per frame\n", frames,
                frames > 0 ? microseconds / frames : 0.0);
  }
  return outputFailed ? 1 : 0;
}
