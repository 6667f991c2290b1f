/*
 * Keeps the board's errors in one constant table and answers lookups on it in both directions.
 * From an enum value the row is found by index, which is why the table's order is checked when
 * compiling; from a code it is found by a search. problemOf builds on the first lookup to make the
 * error that a handler returns or a rejected run stores.
 */
#include "board/boardErrors.h"

#include <iterator>

namespace {

// clang-format off
constexpr BoardErrorInfo kErrors[] = {
    {BoardError::BadJson, "bad-json", 400, "the body is not a JSON object"},
    {BoardError::BadField, "bad-field", 400, "a field of the body is missing or of the wrong kind"},
    {BoardError::BadName, "bad-name", 400, "a name uses 1 to 10 of the game's keyboard's characters"},
    {BoardError::BadPeriod, "bad-period", 400, "period is all or week"},
    {BoardError::BadLimit, "bad-limit", 400, "limit is 1 to 100"},
    {BoardError::BadOffset, "bad-offset", 400, "offset is 0 to 100000"},
    {BoardError::BadRequest, "bad-request", 400, "the request does not read as HTTP"},
    {BoardError::NotFound, "not-found", 404, "there is nothing at this path"},
    {BoardError::UnknownRun, "unknown-run", 404, "there is no such run"},
    {BoardError::NoRecording, "no-recording", 404, "the board keeps no recording of this run"},
    {BoardError::Method, "method", 405, "this path does not take that method"},
    {BoardError::RecordingClash, "recording-clash", 409, "another recording has this one's digest; it cannot be stored"},
    {BoardError::BodyTooLarge, "body-too-large", 413, "a request body may be at most 4 MiB"},
    {BoardError::NotJson, "not-json", 415, "send the run as application/json"},
    {BoardError::TooManyTickets, "too-many-tickets", 429, "too many requests from this address; try again later"},
    {BoardError::TooManyRuns, "too-many-runs", 429, "too many requests from this address; try again later"},
    {BoardError::QueueFull, "queue-full", 503, "the board has more runs to verify than it holds; send again later"},
    {BoardError::Busy, "busy", 503, "the board is reading as many requests as it can hold; send again later"},
    {BoardError::Database, "database", 503, "the board's database failed; try again later"},
    {BoardError::NotReady, "not-ready", 503, "the board cannot take runs now"},
    {BoardError::UnknownTicket, "unknown-ticket", 0, "the board never gave this ticket"},
    {BoardError::ExpiredTicket, "expired-ticket", 0, "the ticket is more than a day old"},
    {BoardError::WrongSeed, "wrong-seed", 0, "the recording's seed is not its ticket's"},
    {BoardError::WrongRules, "wrong-rules", 0, "the recording names other rules than the board's"},
    {BoardError::TooLong, "too-long", 0, "the recording runs longer than the board replays"},
    {BoardError::FasterThanRealTime, "faster-than-real-time", 0, "the game was sent sooner than its frames take to play"},
    {BoardError::BadLine, "bad-line", 0, "the recording does not read"},
    {BoardError::NoFinishedGame, "no-finished-game", 0, "no game of the session ended out of energy, so none has a score"},
    {BoardError::NoSuchGame, "no-such-game", 0, "no game of the session began on the frame the run names"},
    {BoardError::UnscoredGame, "unscored-game", 0, "the game the run names did not end out of energy, so it has no score"},
    {BoardError::SameGame, "same-game", 0, "this game is on the board already, as another run"},
    {BoardError::ReplayFailed, "replay-failed", 0, "the replay did not finish within its limits"},
    {BoardError::BoardFault, "board-error", 0, "the board could not replay this run; it is kept for the board's keeper, and it is no fault of the game's"},
};
// clang-format on

// Looked up by the enum's value, so the table keeps the enum's order.
constexpr bool inEnumOrder() {
  // Compares each row's own enum value with its position: UnknownRun is 8 in the enum, so its row
  // must be kErrors[8].
  for (size_t i = 0; i < std::size(kErrors); ++i) {
    if (static_cast<size_t>(kErrors[i].error) != i) return false;
  }
  return true;
}
// A row added or moved without the same change in the enum stops the build here; otherwise
// errorInfo would give one error the code, status and reason of another.
static_assert(inEnumOrder(), "kErrors lists the errors in BoardError's order");

}  // namespace

// Begin and end work as a pair of iterators over the table; the end points one past the last row
// and must not be read.
const BoardErrorInfo* boardErrorsBegin() { return std::begin(kErrors); }
const BoardErrorInfo* boardErrorsEnd() { return std::end(kErrors); }

// The reference is to static data, so it stays valid for the whole run of the program and callers
// may keep it.
const BoardErrorInfo& errorInfo(BoardError error) {
  const auto index = static_cast<size_t>(error);
  // A value cast from outside the enum must not index past the table. With 33 rows, a value of 40
  // gets the row of BadRequest instead.
  return index < std::size(kErrors) ? kErrors[index]
                                    : kErrors[static_cast<size_t>(BoardError::BadRequest)];
}

// The match is exact, including case, and an unknown or empty code gives nullopt, so the caller
// has to handle text that is no error's code. The codes must stay distinct, since the first match
// wins.
std::optional<BoardError> errorNamed(std::string_view code) {
  for (const BoardErrorInfo& info : kErrors) {
    if (code == info.code) return info.error;
  }
  return std::nullopt;
}

// A reason passed in replaces only the text; code and status still follow from the error.
// QueueFull with a text about shares is still queue-full with 503, and with an empty reason it
// takes the table's sentence. A retryAfter of 0 is the default for errors that name no time.
BoardProblem problemOf(BoardError error, std::string reason, int retryAfter) {
  BoardProblem problem;
  problem.error = error;
  problem.reason = reason.empty() ? errorInfo(error).reason : std::move(reason);
  problem.retryAfter = retryAfter;
  return problem;
}
