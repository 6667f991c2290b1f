// A run's state, and its text in the database and the API, mapped here once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// SetAside: the board failed to replay it too often; it waits for the board's
// keeper, and is no verdict on the game. Hidden: taken off every board by the
// board's keeper; the API knows it not, and its recording stays for review.
enum class RunState : uint8_t { Pending, Accepted, Rejected, SetAside, Hidden };

const char* runStateText(RunState state);
// None for a text that names no state.
std::optional<RunState> runStateFrom(const std::string& text);
