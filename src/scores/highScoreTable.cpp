// The table of the ten best scores: its entries, the defaults and filing a new score.
#include "scores/highScoreTable.h"

#include <cstring>

int32_t entryScore(const HighScoreEntry& entry) {
  const uint32_t bits =
      static_cast<uint32_t>(entry.score[0]) | static_cast<uint32_t>(entry.score[1]) << 8 |
      static_cast<uint32_t>(entry.score[2]) << 16 | static_cast<uint32_t>(entry.score[3]) << 24;
  return static_cast<int32_t>(bits);
}

void setEntryScore(HighScoreEntry& entry, int32_t score) {
  const uint32_t bits = static_cast<uint32_t>(score);
  for (int i = 0; i < 4; ++i) entry.score[i] = static_cast<uint8_t>(bits >> (8 * i));
}

void setDefaultHighScores() {
  std::memset(game.HighScoreTable, 0, sizeof game.HighScoreTable);
  for (int i = 0; i < kHighScoreEntries; ++i) {
    std::memcpy(game.HighScoreTable[i].name, "Zelby-Dog", 9);
    setEntryScore(game.HighScoreTable[i], 100 - 10 * i);
  }
}

// A tie goes below the entry it ties. The entries below move down whole,
// spare bytes and all, and the old tenth falls off; the new entry keeps the
// spare bytes its place held.
void fileHighScore(int32_t score, const char* name) {
  int place = 0;
  while (place < kHighScoreEntries && entryScore(game.HighScoreTable[place]) >= score) ++place;
  if (place == kHighScoreEntries) return;
  for (int i = kHighScoreEntries - 2; i >= place; --i) {
    std::memcpy(&game.HighScoreTable[i + 1], &game.HighScoreTable[i], sizeof(HighScoreEntry));
  }
  HighScoreEntry& entry = game.HighScoreTable[place];
  std::memcpy(entry.name, name, kNameMaxLength);
  std::memset(entry.name + kNameMaxLength, 0, sizeof entry.name - kNameMaxLength);
  setEntryScore(entry, score);
}

// Deviation [name-bounds]: the file need not hold a NUL: copy at most the 12 name bytes and end
// them.
void copyEntryName(const HighScoreEntry& entry, char out[kEntryNameText]) {
  std::memcpy(out, entry.name, sizeof entry.name);
  out[sizeof entry.name] = '\0';
}

void clearEnteredName() {
  game.nameLength = 0;
  std::memset(game.nameBuffer, 0, sizeof game.nameBuffer);
}
