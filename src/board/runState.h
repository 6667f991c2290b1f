// A run's state, and its text in the database and the API, mapped here once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class RunState : uint8_t { Pending, Accepted, Rejected };

const char* runStateText(RunState state);
// None for a text that names no state.
std::optional<RunState> runStateFrom(const std::string& text);
