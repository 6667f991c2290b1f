// The browser host: the whole start-up once the page has loaded the game's
// files, then frame turns on the page's timer, each asking for the next when
// the pacing rule will allow it, so frames are as far apart as on the
// desktop. The page passes its query (?seed=N, ?script=FILE, ?frames=N) as
// the options --seed N, --input PATH, --frames N (and ?timedemo as
// --timedemo 1: frames back to back, as zelbydog-headless runs them, for
// measuring); a ticket's seed and a
// watched run come the same way. The session is recorded from its first
// frame, and each game that ends with a score is offered to the page.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gameCore.h"
#include "core/sessionRecording.h"
#include "main/pausedPicture.h"
#include "main/sessionGames.h"
#include "main/web/webOptions.h"
#include "platform/web/webControl.h"
#include "script/inputScript.h"
#include "script/scriptPlayer.h"
#include "state/gameState.h"

namespace {

WebOptions options;
double frameMs = 0;
bool finished = false;
SessionGames sessionGames;
constexpr uint32_t kHeldRunAskAgainMs = 31;
size_t gamesOffered = 0;
ScreenId screenBefore = ScreenId::Menu;

// False, after telling the page, when an option is not understood.
bool readOptions(int argc, char** argv) {
  std::string problem;
  if (parseWebOptions(argc, argv, &options, &problem)) return true;
  webReportProblem(problem.c_str());
  return false;
}

bool loadScript(InputScript* script) {
  if (options.inputPath.empty()) return true;
  std::string error;
  if (!loadInputScriptFile(options.inputPath, script, &error)) {
    webReportProblem(("The input script cannot be used: " + error).c_str());
    return false;
  }
  return true;
}

void publish() { webPublishProgress({game.framesRun, true, finished, frameMs}); }

// The name as the game filed it: up to ten characters of the name buffer.
std::string filedName() {
  std::string name(game.nameBuffer, sizeof game.nameBuffer);
  name.resize(std::min(name.find('\0'), size_t{10}));
  return name;
}

// A game that left play for its table goes to the page with its score, and
// the name filed on the game's keyboard after it.
void onFramePresented(int32_t frame) {
  sessionGames.afterFrame(frame);
  const std::vector<PlayedGame>& games = sessionGames.games();
  for (; gamesOffered < games.size(); ++gamesOffered) {
    const PlayedGame& played = games[gamesOffered];
    if (played.end == GameEnd::Energy) {
      webGameEnded(played.score, played.level, played.startFrame, played.endFrame);
    }
  }
  if (game.currentScreen != screenBefore) webScreenShown(static_cast<int32_t>(game.currentScreen));
  if (screenBefore == ScreenId::NewHighScore && game.currentScreen == ScreenId::HighScores) {
    webNameFiled(filedName().c_str());
  }
  screenBefore = game.currentScreen;
}

// What the last drain handled, into the page's copy of the recording.
void recordHandledKeys() {
  const std::string lines = takeRecordedLines();
  if (!lines.empty()) webRecordLines(lines.c_str());
}

void finish() {
  finished = true;
  webStopFrameTurns();
  coreShutdown();
  publish();
}

// One frame; false once no more frames will run (the last picture stays on
// the canvas), and the caller finishes.
bool runFrame() {
  if (options.frames && game.framesRun >= *options.frames) return false;
  const bool goOn = coreRunFrame();
  recordHandledKeys();
  return goOn;
}

double msSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
      .count();
}

bool runTimedFrame() {
  const auto begin = std::chrono::steady_clock::now();
  const bool goOn = runFrame();
  frameMs += msSince(begin);
  if (!goOn) finish();
  return goOn;
}

// Frames with no waiting between them, in slices short enough that the page
// keeps answering. The slice is timed whole and its clock read only every few
// frames: a clock read costs the page far more than the native runner's, and
// would be counted as the game's.
constexpr int kFramesBetweenClockReads = 16;

void backToBackTurn() {
  const auto begin = std::chrono::steady_clock::now();
  const auto sliceEnd = begin + std::chrono::milliseconds(50);
  bool goOn = true;
  for (int frame = 1; goOn; ++frame) {
    goOn = runFrame();
    if (frame % kFramesBetweenClockReads == 0 && std::chrono::steady_clock::now() >= sliceEnd)
      break;
  }
  frameMs += msSince(begin);
  if (!goOn) {
    finish();
    return;
  }
  publish();
  webScheduleFrameTurn(0);
}

// One frame turn when the pacing rule allows it (a timer may fire a little
// early: the turn then waits for the rest). A watched run may take two or
// four frames a turn, or none (held: asked again a frame's time later).
void frameTurn() {
  if (options.frames && game.framesRun >= *options.frames) {
    finish();
    return;
  }
  if (options.backToBack) {
    backToBackTurn();
    return;
  }
  if (const uint32_t wait = coreMsUntilFrameDue()) {
    webScheduleFrameTurn(wait);
    return;
  }
  const int turns = webWatchSpeed();
  for (int turn = 0; turn < turns; ++turn) {
    if (!runTimedFrame()) return;
  }
  publish();
  coreUseIdleTime();
  webScheduleFrameTurn(turns == 0 ? kHeldRunAskAgainMs : coreMsUntilFrameDue());
}

// No frame runs until the page goes on.
void showPaused() {
  if (finished) return;
  composePausedPicture();
  showPausedPicture();
}

}  // namespace

int main(int argc, char** argv) {
  platformPrepareWrites();
  InputScript script;
  if (!readOptions(argc, argv) || !loadScript(&script)) return 0;
  static ScriptPlayer player(std::move(script));
  CoreOptions core;
  core.seed = options.seed;
  core.script = &player;
  core.framePresented = onFramePresented;
  // The seed is chosen here, so the recording can name it.
  core.seed = coreChooseSeed(core);
  // The page took the one-tab lock before the game started, so this holds.
  if (!coreClaimInstance()) return 0;
  if (!coreStart(core)) {
    webReportProblem("This page has no picture to draw the game on.");
    return 0;
  }
  // The table as start-up read it, then the keys of the splash's drain.
  webRecordLines((recordingHeader(*core.seed) + recordingTableLine()).c_str());
  recordHandledKeys();
  publish();
  webRunFrameTurns(frameTurn, showPaused);
  return 0;
}
