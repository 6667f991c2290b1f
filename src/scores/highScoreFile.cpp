// highscore.dat in the save folder (Graph/ in a portable folder): the table's
// exact 200-byte image.
#include "gfx/assetDirs.h"
#include "platform/platform.h"
#include "scores/highScoreTable.h"

namespace {

// False when the folder is unknown or the path would not fit.
bool highScorePath(char path[kPathCapacity]) { return joinPath(saveDir, "highscore.dat", path); }

}  // namespace

// Straight into the table: a short file replaces only its leading bytes, and
// a file that cannot be opened leaves the table as it was. A missing one is
// created empty by the open-or-create read.
void loadHighScores() {
  char path[kPathCapacity];
  if (!highScorePath(path)) return;
  platformReadFile(path, game.HighScoreTable, sizeof game.HighScoreTable);
}

// Written whole or not at all, so a failed save keeps the previous table on file.
void saveHighScores() {
  char path[kPathCapacity];
  if (!highScorePath(path)) return;
  platformWriteFile(path, game.HighScoreTable, sizeof game.HighScoreTable);
}
