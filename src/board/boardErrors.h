// Every error the board can give, in one table: its code (what a page tests),
// its HTTP status and the reason a player reads. Refusals are answers; the
// verdicts of a rejected run are shown in its status (status 0 here).
// docs/board-api.md lists the same codes; a test holds the two together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class BoardError : uint8_t {
  // Refusals of a request.
  BadJson,
  BadField,
  BadName,
  BadPeriod,
  BadLimit,
  BadOffset,
  BadRequest,
  NotFound,
  UnknownRun,
  NoRecording,
  Method,
  RecordingClash,
  BodyTooLarge,
  NotJson,
  TooManyTickets,
  TooManyRuns,
  QueueFull,
  Busy,
  Database,
  NotReady,
  // Verdicts: why a run was rejected.
  UnknownTicket,
  ExpiredTicket,
  WrongSeed,
  WrongRules,
  TooLong,
  FasterThanRealTime,
  BadLine,
  NoFinishedGame,
  NoSuchGame,
  UnscoredGame,
  SameGame,
  ReplayFailed,
  BoardFault,
};

struct BoardErrorInfo {
  BoardError error;
  const char* code;
  int status;  // 0: a verdict, not an answer
  const char* reason;
};

// The whole table, in the enum's order.
const BoardErrorInfo* boardErrorsBegin();
const BoardErrorInfo* boardErrorsEnd();

const BoardErrorInfo& errorInfo(BoardError error);
// The error of a stored code, if it is one.
std::optional<BoardError> errorNamed(std::string_view code);

// One error as given: the table's reason unless a fuller one is known, and
// the seconds after which to try again (429 and 503).
struct BoardProblem {
  BoardError error = BoardError::BadRequest;
  std::string reason;
  int retryAfter = 0;

  const char* code() const { return errorInfo(error).code; }
  int status() const { return errorInfo(error).status; }
};

BoardProblem problemOf(BoardError error, std::string reason = "", int retryAfter = 0);
