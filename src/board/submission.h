// A run as sent (POST /api/v1/runs): the body read and checked before
// anything is stored, and the checks that need only the body and its ticket.
// Hostile input: every path is bounded and fuzzed (tests/fuzz/targets/).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/boardErrors.h"
#include "board/boardStore.h"

// A body longer than this is refused with 413 before it is read.
constexpr size_t kBodyCap = 4 * 1024 * 1024;
// Four hours of frames at 31 ms.
constexpr int32_t kFrameCap = 464516;
constexpr int kNameCapacity = 10;
constexpr int kTicketHexDigits = 32;
constexpr int32_t kFrameMilliseconds = 31;
// Bytes of comments a recording may hold: it is stored, and comments rank nothing.
constexpr size_t kCommentCap = 1024;

struct Submission {
  std::string ticket;
  std::string name;
  std::string recording;
  // The first frame of the game it offers, as zelbydog-headless --games gives
  // a game's startFrame; none (a page from before games were named): the
  // session's best game that ended with a score.
  std::optional<int32_t> game;
  std::optional<uint32_t> seed;
  std::optional<int32_t> rules;
  int32_t frames = 0;  // the replay's length, as the headless runner reckons it
  // The recording does not read, or is too long: the run is rejected as sent.
  std::optional<BoardProblem> rejection;
};

// False with the refusal for a body that is not a run at all.
bool parseSubmission(const std::string& body, Submission* submission, BoardProblem* problem);

// The recording's XXH3-128 in 32 hex digits: the same recording is the same run.
std::string recordingDigest(const std::string& recording);

// "" when the name is fine, else why not.
std::string nameProblem(const std::string& name);

struct UpFrontRules {
  int32_t rules = 0;         // the board's
  int64_t now = 0;           // microseconds since 1970
  double realTimeScale = 1;  // tests only: a fraction of the real time needed
};

// The rejection the recording, the ticket and the clock call for, if any.
std::optional<BoardProblem> rejectUpFront(const Submission& submission,
                                          const std::optional<Ticket>& ticket,
                                          const UpFrontRules& board);
