// What the host tells the world board's panel, and the speed the panel asks
// for while a run is watched.
#include <emscripten/emscripten.h>

#include "platform/web/webBackend.h"
#include "platform/web/webControl.h"

namespace {

int watchSpeed = 1;

}  // namespace

void webRecordLines(const char* lines) { zd_board_record(lines); }

void webGameEnded(int32_t score, int32_t level, int32_t firstFrame, int32_t lastFrame) {
  zd_board_game_ended(score, level, firstFrame, lastFrame);
}

void webScreenShown(int32_t screen) { zd_page_screen_shown(screen); }

void webNameFiled(const char* name) { zd_board_name_filed(name); }

int webWatchSpeed() { return watchSpeed; }

// The watch buttons: 0 holds the run, 1, 2 and 4 play it at that speed.
extern "C" EMSCRIPTEN_KEEPALIVE void zdPageSetSpeed(int speed) {
  if (speed == 0 || speed == 1 || speed == 2 || speed == 4) watchSpeed = speed;
}
