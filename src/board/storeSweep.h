// What the board drops from its store now and then (at start, then every ten
// minutes, on one worker): tickets long run out, and the recordings of runs
// rejected after their replay once they have been watchable for an hour (the
// three latest of each ticket at most). One place for every such rule.
#pragma once

#include "board/boardStore.h"

constexpr int64_t kRejectedRecordingLife = 3600LL * 1000000;
constexpr int kRejectedRecordingsPerTicket = 3;

// False after logging what failed.
bool sweepStore(BoardStore& store);
