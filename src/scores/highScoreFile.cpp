// highscore.dat in the save folder (Graph/ in a portable folder): the table's
// exact 200-byte image.
#include <cstdint>

#include "gfx/assetDirs.h"
#include "platform/platform.h"
#include "scores/highScoreTable.h"
#include "state/gameState.h"

namespace {

// False when the folder is unknown or the path would not fit.
bool highScorePath(char path[kPathCapacity]) { return joinPath(saveDir, "highscore.dat", path); }

// Deviation [scores-clamped]: the game never makes a score outside 0 ...
// 32,767; one read from a damaged file would stay on the table for good (a
// tenth entry above it could never be beaten).
void clampStoredScores() {
  for (HighScoreEntry& entry : game.HighScoreTable) {
    const int32_t score = entryScore(entry);
    if (score < 0) setEntryScore(entry, 0);
    if (score > kLargestScore) setEntryScore(entry, kLargestScore);
  }
}

}  // namespace

// Straight into the table: a short file replaces only its leading bytes, and
// a file that cannot be opened leaves the table as it was. A missing one is
// created empty by the open-or-create read. A save that a crash cut off left
// its temporary file: it goes first.
void loadHighScores() {
  char path[kPathCapacity];
  if (!highScorePath(path)) return;
  platformDiscardInterruptedWrite(path);
  platformReadFile(path, game.HighScoreTable, sizeof game.HighScoreTable);
  clampStoredScores();
}

// Written whole or not at all, so a failed save keeps the previous table on
// file; the high-score screen then says the table was not saved. The write
// runs beside the frames; its result is taken by the next high-score frame,
// which is the frame after the save.
void saveHighScores() {
  char path[kPathCapacity];
  if (highScorePath(path)) {
    platformStartWriteFile(path, game.HighScoreTable, sizeof game.HighScoreTable);
  } else {
    game.scoresUnsaved = true;
  }
}

// A save the platform took but could not keep (the browser's storage refused
// it later) is a failed save all the same.
void noteSaveResults() {
  bool written = false;
  if (platformTakeWrittenFile(&written)) game.scoresUnsaved = !written;
  if (platformTakeLostSave()) game.scoresUnsaved = true;
}
