// The name being typed for a new high score.
#include <cstring>

#include "scores/highScoreTable.h"

char nameBuffer[kNameBufferBytes];
int32_t nameLength = 0;

void clearEnteredName() {
  nameLength = 0;
  std::memset(nameBuffer, 0, sizeof nameBuffer);
}
