// Why one soak game failed, in words: never an empty reason.
#pragma once

#include <cstdint>
#include <string>

#include "support/headlessRun.h"

// Empty when the run ended well and ran `frames` frames (-1: it printed no
// frame count); otherwise what went wrong, with what the run left to show.
std::string runFailure(const RunResult& result, int32_t frames);
