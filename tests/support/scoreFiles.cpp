/*
 * Makes a 200-byte score table in memory and counts the files lying beside the stored one.
 */
#include "support/scoreFiles.h"

#include <filesystem>

std::string oldScoreTable() {
  std::string table(200, '\0');
  for (int i = 0; i < 10; ++i) {
    table.replace(20 * i, 3, "Old");
    // Entry 3 puts 70 at byte 72; all ten scores fit in one byte.
    table[20 * i + 12] = static_cast<char>(100 - 10 * i);
  }
  return table;
}

int temporaryScoreFiles(const std::string& graphFolder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(graphFolder)) {
    // rfind from position 0 tests for a prefix, and its final dot leaves out highscore.dat itself.
    count += entry.path().filename().string().rfind("highscore.dat.", 0) == 0;
  }
  return count;
}
