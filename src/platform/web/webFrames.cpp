// The frame rhythm of the page: one call per animation frame. A hidden page
// gets none, so a game in a background tab stands still.
#include <emscripten/emscripten.h>

#include "platform/web/webBackend.h"
#include "platform/web/webControl.h"

namespace {

WebFrameCallback frameCallback = nullptr;

// Deviation [web-hidden-tab]: a hidden page runs no frames.
void onAnimationFrame() {
  if (frameCallback != nullptr && !zd_page_hidden()) frameCallback();
}

}  // namespace

void webRunEachAnimationFrame(WebFrameCallback callback) {
  frameCallback = callback;
  // Deviation [web-animation-frames]: at most one pacing step per animation frame.
  // Zero frames per second: the browser's animation callback sets the rhythm.
  emscripten_set_main_loop(onAnimationFrame, 0, 0);
}

void webStopAnimationFrames() {
  frameCallback = nullptr;
  emscripten_cancel_main_loop();
}

void webPublishProgress(const WebProgress& progress) {
  zd_publish(progress.framesRun, progress.ready, progress.finished, progress.frameMs);
}

void webReportProblem(const char* message) { zd_report_problem(message); }
