// A session as an input script, made from what the window procedure handled:
// the desktop's --record writes it to a file, the browser page keeps it.
#pragma once

#include <cstdint>
#include <string>

// "version", "rules" and "seed": what a replay needs before anything else.
std::string recordingHeader(uint32_t seed);

// "scores HEX": the high-score table as it stands, so that a replay starts
// from the table the session started from (the screens after a game over
// follow it).
std::string recordingTableLine();

// One line for each key and character the drains handled since the last
// call, in the order handled.
std::string takeRecordedLines();

// "frames N": how long the session ran, so a replay plays to its very end.
std::string recordingEnd(int32_t frames);
