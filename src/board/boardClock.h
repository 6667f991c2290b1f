// The board's times: microseconds since 1970, UTC, and their text.
#pragma once

#include <cstdint>
#include <string>

// This machine's clock: only for what no other process compares with (the
// database's clock is BoardStore::now()). Tests may set it off by an offset.
int64_t nowMicroseconds();
void setClockOffsetForTests(int64_t microseconds);
// A clock that never steps: rate limits, caches, local timeouts.
int64_t monotonicMicroseconds();
// "2026-12-22T10:31:05Z"
std::string isoTime(int64_t microseconds);
// The Monday 00:00 UTC that begins the week holding t.
int64_t weekStart(int64_t microseconds);
