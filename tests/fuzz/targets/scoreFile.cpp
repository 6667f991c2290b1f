// highscore.dat with any bytes: loaded scores lie within the game's range,
// names are read within their 12 bytes, and filing a score, saving and
// loading again gives the same table.
#include <cstdio>
#include <cstring>

#include "fuzz/fuzzTarget.h"
#include "gfx/assetDirs.h"
#include "scores/highScoreTable.h"

namespace {

void checkTable() {
  for (const HighScoreEntry& entry : game.HighScoreTable) {
    const int32_t score = entryScore(entry);
    fuzzCheck(score >= 0 && score <= 32767, "a loaded score lies in 0 ... 32767");
    char name[kEntryNameText];
    copyEntryName(entry, name);
    fuzzCheck(std::strlen(name) <= 12, "a name is read within its 12 bytes");
  }
}

int fuzzScoreFile(const uint8_t* data, size_t size) {
  fuzzWriteFile("Graph/highscore.dat", data, size);
  std::snprintf(saveDir, sizeof saveDir, "%sGraph/", fuzzScratchFolder().c_str());
  setDefaultHighScores();
  loadHighScores();
  checkTable();
  const int32_t score = size > 0 ? data[0] * 128 : 0;  // within the game's range
  fileHighScore(score, "FuzzedName");
  saveHighScores();
  noteSaveResults();  // as the high-score frame after the save does
  fuzzCheck(!game.scoresUnsaved, "the scratch folder takes the save");
  HighScoreEntry saved[kHighScoreEntries];
  std::memcpy(saved, game.HighScoreTable, sizeof saved);
  setDefaultHighScores();
  loadHighScores();
  fuzzCheck(std::memcmp(saved, game.HighScoreTable, sizeof saved) == 0,
            "saved and loaded tables match");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("scoreFile", fuzzScoreFile)
