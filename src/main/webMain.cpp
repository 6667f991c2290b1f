// The browser host: the whole start-up once the page has loaded the game's
// files, then one frame turn whenever the pacing rule allows, called from the
// page's animation frames. The page passes its query (?seed=N, ?script=FILE,
// ?frames=N) as the options --seed N, --input PATH, --frames N.
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "core/gameCore.h"
#include "main/webOptions.h"
#include "script/inputScript.h"
#include "script/scriptPlayer.h"
#include "platform/web/webControl.h"
#include "state/gameState.h"

namespace {

WebOptions options;
double frameMs = 0;
bool finished = false;

// False, after telling the page, when an option is not understood.
bool readOptions(int argc, char** argv) {
  std::string problem;
  if (parseWebOptions(argc, argv, &options, &problem)) return true;
  webReportProblem(problem.c_str());
  return false;
}

bool loadScript(InputScript* script) {
  if (options.inputPath.empty()) return true;
  webUseScriptSaveFolder();
  std::string error;
  if (!loadInputScriptFile(options.inputPath, script, &error)) {
    webReportProblem(("The input script cannot be used: " + error).c_str());
    return false;
  }
  return true;
}

void publish() { webPublishProgress({game.framesRun, true, finished, frameMs}); }

void finish() {
  finished = true;
  webStopAnimationFrames();
  coreShutdown();
  publish();
}

// One pacing step per animation frame; a page shown again after a while gets
// one late frame at once, as the phone did.
void onAnimationFrame() {
  if (options.frames && game.framesRun >= *options.frames) {
    finish();  // the last picture stays on the canvas
    return;
  }
  if (coreMsUntilFrameDue() > 0) return;
  const auto begin = std::chrono::steady_clock::now();
  const bool goOn = coreRunFrame();
  frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                 .count();
  if (!goOn) {
    finish();
    return;
  }
  publish();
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
  // The page took the one-tab lock before the game started, so this holds.
  if (!coreClaimInstance()) return 0;
  if (!coreStart(core)) {
    webReportProblem("This page has no picture to draw the game on.");
    return 0;
  }
  publish();
  webRunEachAnimationFrame(onAnimationFrame);
  return 0;
}
