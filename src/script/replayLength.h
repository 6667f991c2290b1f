// How long the replay of a script runs: one reckoning for every host that
// replays one and for the world board, which checks a recording's length
// before it replays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script/inputScript.h"

// The last frame an event of the script names, or -1 for none.
int32_t lastEventFrame(const InputScript& script);

// Frame functions the replay runs. A recording that says how long its session
// ran (recordedFrames) runs exactly that long; any other script runs one frame
// past its last event, and at least one frame (a recording of no frames runs
// none). Either runs at least one frame past lastNamedFrame (a frame a host's output names; -1 for
// none). The last frame of the replay is then *frames - 1. False with a message naming the frame
// when it is beyond the largest frame count.
bool replayLength(int32_t lastScriptFrame, std::optional<int32_t> recordedFrames,
                  int64_t lastNamedFrame, int32_t* frames, std::string* error);
