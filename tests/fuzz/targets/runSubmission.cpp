// A run as sent to the world board: any body is refused with a status and a
// reason, or read into a run whose recording parses (or is rejected with a
// reason) and whose up-front checks end in a verdict, never a crash.
#include "board/submission.h"
#include "fuzz/fuzzTarget.h"

namespace {

int fuzzRunSubmission(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  Submission run;
  BoardProblem problem;
  if (!parseSubmission(body, &run, &problem)) {
    fuzzCheck(problem.status() == 400 || problem.status() == 413, "a refusal is a 400 or a 413");
    fuzzCheck(!problem.reason.empty(), "a refusal says why");
    return 0;
  }
  fuzzCheck(nameProblem(run.name).empty(), "an accepted name passes the name rules");
  fuzzCheck(run.name.size() >= 1 && run.name.size() <= 10, "a name has 1 to 10 characters");
  fuzzCheck(!run.rejection || (run.rejection->status() == 0 && !run.rejection->reason.empty()),
            "a rejection is a verdict with a reason");
  fuzzCheck(run.frames >= 0, "a recording's length is a frame count");
  fuzzCheck(!run.game || (*run.game >= 0 && *run.game <= kFrameCap),
            "the game a run offers is a frame within the cap");
  fuzzCheck(run.rejection || run.frames <= kFrameCap, "a run within the cap is no longer than it");
  // Checked against the ticket its own seed would match, at a time and a
  // rules version from the body, so every branch is reached.
  Ticket ticket;
  ticket.seed = run.seed.value_or(0);
  ticket.issued = 0;
  ticket.expires = static_cast<int64_t>(size) * 1000000;
  const UpFrontRules board{run.rules.value_or(1), static_cast<int64_t>(data[size / 2]) * 100000, 1};
  const std::optional<BoardProblem> rejected = rejectUpFront(run, ticket, board);
  fuzzCheck(!rejected || (rejected->status() == 0 && !rejected->reason.empty()),
            "a verdict up front has its reason");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("runSubmission", fuzzRunSubmission)
