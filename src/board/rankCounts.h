// Ranks that cost the same at any place on a board: the database keeps, for
// each rules version and each board (all time, and each week), how many
// accepted runs have each score, and the same summed over spans of 32 and
// 1024 scores. A run's rank is then 1 + at most 93 counts of the scores above
// it + the runs of its own score verified before it.
//
// Triggers keep the counts in the same transaction as every change to a run:
// a run is counted while its state is 'accepted' and leaves the counts (and
// the rankings) when it leaves that state, however that happens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/database.h"

// The migration that makes the counts table and its triggers, and counts the
// runs already there.
std::string rankCountsMigration(bool postgres);

// An SQL expression for the number of accepted runs of `rules` above the run
// (score, verified, id) on the ranking of `week` (0: all time; else the Monday
// it begins, and only runs verified since then count). Its parameters are
// appended to *params and numbered after those already there.
std::string runsAbove(int32_t rules, int64_t week, int32_t score, int64_t verified, int64_t id,
                      std::vector<SqlValue>* params);
