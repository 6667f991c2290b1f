// A run's state, and its text in the database and the API, mapped here once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Hidden: taken off every board by the board's keeper; the API knows it not,
// and its recording stays for review.
enum class RunState : uint8_t { Pending, Accepted, Rejected, Hidden };

const char* runStateText(RunState state);
// None for a text that names no state.
std::optional<RunState> runStateFrom(const std::string& text);
