// The ten best scores, their file, and the name being entered for a new one.
#pragma once

#include "state/gameState.h"

#include <cstdint>

constexpr int kNameMaxLength = 10;

int32_t entryScore(const HighScoreEntry& entry);
void setEntryScore(HighScoreEntry& entry, int32_t score);

// An entry's name as text: its 12 bytes and a NUL, whatever the file held.
constexpr int kEntryNameText = 13;
void copyEntryName(const HighScoreEntry& entry, char out[kEntryNameText]);

// Files score under the first 10 bytes of name, above the first entry it beats;
// a score that beats none leaves the table as it is.
void fileHighScore(int32_t score, const char* name);

// Empties the name being entered.
void clearEnteredName();

void setDefaultHighScores();
// Scores outside 0 ... 32,767 are brought within them.
void loadHighScores();
// Starts the save; noteSaveResults, in the high-score frame after it, takes
// its result. game.scoresUnsaved is true while the last save failed: the
// file does not hold the table shown.
void saveHighScores();
void noteSaveResults();

void highScoresFrame();
// Between frames: draws the picture the next frame copies, when the table
// or the final score shown changed; true when it drew. Moves nothing.
bool highScoresIdle();
