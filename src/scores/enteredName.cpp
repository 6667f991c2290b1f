// The name being typed for a new high score.
#include <cstring>

#include "scores/highScoreTable.h"


void clearEnteredName() {
  game.nameLength = 0;
  std::memset(game.nameBuffer, 0, sizeof game.nameBuffer);
}
