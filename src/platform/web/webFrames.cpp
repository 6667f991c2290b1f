// The frame rhythm of the page: a timer for when the next frame is due, so
// the game keeps its own pace whatever the display's refresh; the page shows
// each picture at its next animation frame. A hidden or paused page runs no
// frame turns until it is shown again or goes on (webFrames.js).
#include <emscripten/emscripten.h>

#include "platform/web/webBackend.h"
#include "platform/web/webControl.h"

namespace {

WebFrameCallback frameCallback = nullptr;
WebFrameCallback pauseCallback = nullptr;

}  // namespace

// The page's timer fired.
extern "C" EMSCRIPTEN_KEEPALIVE void zdFrameTurn() {
  if (frameCallback != nullptr) frameCallback();
}

// The page paused the game.
extern "C" EMSCRIPTEN_KEEPALIVE void zdHostShowPaused() {
  if (pauseCallback != nullptr) pauseCallback();
}

void webRunFrameTurns(WebFrameCallback turn, WebFrameCallback paused) {
  frameCallback = turn;
  pauseCallback = paused;
  zd_frames_schedule(0);
}

void webScheduleFrameTurn(uint32_t ms) { zd_frames_schedule(ms); }

void webStopFrameTurns() {
  frameCallback = nullptr;
  pauseCallback = nullptr;
  zd_frames_stop();
}

void webPublishProgress(const WebProgress& progress) {
  zd_publish(progress.framesRun, progress.ready, progress.finished, progress.frameMs);
}

void webReportProblem(const char* message) { zd_report_problem(message); }
