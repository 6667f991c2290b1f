/*
 * Maps run states to text and back by scanning one table, so a state and its text are paired once
 * for both directions.
 */
#include "board/runState.h"

namespace {

struct StateName {
  RunState state;
  const char* text;
};

constexpr StateName kStateNames[] = {
    {RunState::Pending, "pending"},   {RunState::Accepted, "accepted"},
    {RunState::Rejected, "rejected"}, {RunState::SetAside, "board-error"},
    {RunState::Hidden, "hidden"},
};

}  // namespace

const char* runStateText(RunState state) {
  for (const StateName& n : kStateNames) {
    if (n.state == state) return n.text;
  }
  // Reached only for a value with no row in the table.
  return "pending";
}

std::optional<RunState> runStateFrom(const std::string& text) {
  for (const StateName& n : kStateNames) {
    if (text == n.text) return n.state;
  }
  return std::nullopt;
}
