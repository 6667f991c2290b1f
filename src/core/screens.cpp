/*
 * Dispatches to the current screen through a table indexed by ScreenId, so a frame, its idle work
 * and the screen's name all come from one row.
 */
#include "core/screens.h"

#include "game/playScreen.h"
#include "scores/highScoreTable.h"
#include "scores/nameEntry.h"
#include "screens/helpPages.h"
#include "screens/levelSelect.h"
#include "screens/mainMenu.h"
#include "screens/wellDone.h"

namespace {

struct ScreenEntry {
  const char* name;
  void (*frame)();
  bool (*idle)();  // between frames, or null
};

// Indexed by ScreenId, every screen a row.
constexpr ScreenEntry kScreens[] = {
    {"Play", playFrame, playIdle},
    {"HighScores", highScoresFrame, highScoresIdle},
    {"Menu", menuFrame, menuIdle},
    {"NewHighScore", newHighScoreFrame, newHighScoreIdle},
    {"Help", helpFrame, nullptr},
    {"SelectLevel", selectLevelFrame, selectLevelIdle},
    {"WellDone", wellDoneFrame, wellDoneIdle},
};
// This checks the number of rows, not their order, which must follow the enumerators by hand.
static_assert(sizeof kScreens / sizeof kScreens[0] == kScreenCount,
              "the screen table has a row for every ScreenId");

// Ids outside the table, such as -1 or 7, fall back to row 0, Play, so no lookup leaves the array.
int screenIndex(ScreenId id) {
  const int index = static_cast<int>(id);
  return (index >= 0 && index < kScreenCount) ? index : 0;
}

}  // namespace

void runCurrentScreen() { kScreens[screenIndex(game.currentScreen)].frame(); }

bool useIdleTimeOfCurrentScreen() {
  bool (*const idle)() = kScreens[screenIndex(game.currentScreen)].idle;
  return idle != nullptr && idle();
}

const char* screenName(ScreenId id) { return kScreens[screenIndex(id)].name; }
