// The board's times: microseconds since 1970, UTC, and their text.
#pragma once

#include <cstdint>
#include <string>

int64_t nowMicroseconds();
// "2026-12-22T10:31:05Z"
std::string isoTime(int64_t microseconds);
// The Monday 00:00 UTC that begins the week holding t.
int64_t weekStart(int64_t microseconds);
