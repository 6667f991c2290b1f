/*
 * Judges a run by replaying its recording in a child process. replayRun prepares the worker's
 * folder, writes the recording into it, runs the child and passes the way it ended to
 * outcomeOfEnd. That function decides whether the run or the board is to blame for a failed
 * replay; when the child exits with status 0 and no error text, outcomeOfGames turns its JSON
 * record into a verdict. The outcome is built from files in the folder, so the folder is emptied
 * only afterwards.
 */
#include "board/verifier.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "board/boardErrors.h"

namespace fs = std::filesystem;

namespace {

// Below this share of its processor time, a replay stopped at its deadline
// was slowed by a busy machine, not long by itself.
constexpr double kBusyMachineShare = 0.5;

// An empty reason falls back to the stock text that errorInfo holds for the error; accepted is
// left as a new Verdict has it.
ReplayOutcome rejected(BoardError error, std::string reason = "") {
  ReplayOutcome outcome;
  outcome.verdict.code = errorInfo(error).code;
  outcome.verdict.reason = reason.empty() ? errorInfo(error).reason : std::move(reason);
  return outcome;
}

ReplayOutcome pastItsLimits(const char* why) {
  return rejected(BoardError::ReplayFailed, std::string("the replay did not finish: ") + why);
}

ReplayOutcome boardFault(std::string log) {
  ReplayOutcome outcome;
  outcome.boardFault = true;
  outcome.log = std::move(log);
  return outcome;
}

// The recording, in the replay's folder.
bool placeRecording(const std::string& folder, const std::string& recording, std::string* error) {
  std::ofstream out(folder + "/run.txt", std::ios::binary);
  out << recording;
  // The flush pushes buffered bytes out, so a full disk shows here rather than unseen in the
  // destructor; a failed open also ends up here, as the stream is already in a failed state.
  if (out.flush()) return true;
  *error = "cannot write the recording into " + folder;
  return false;
}

// Reads at most cap bytes. A file that is missing or cannot be opened gives an empty string,
// because gcount is then 0: no errors.txt means no errors, while no games.json fails to parse and
// becomes a board fault.
std::string readSmallFile(const std::string& path, size_t cap) {
  std::ifstream in(path, std::ios::binary);
  std::string text(cap, '\0');
  in.read(text.data(), static_cast<std::streamsize>(cap));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::string errorsOf(const std::string& folder) {
  std::string errors = readSmallFile(folder + "/errors.txt", 300);
  while (!errors.empty() && errors.back() == '\n') errors.pop_back();
  return errors;
}

// How the child's end reads: only a replay past its time is the recording's
// doing; the runner refuses nothing the board has not already read.
ReplayOutcome outcomeOfEnd(const ChildEnd& end, const VerifierLimits& limits,
                           const std::string& folder, std::optional<int32_t> game) {
  switch (end.kind) {
    case ChildEnd::Kind::NotStarted: return boardFault(end.why);
    case ChildEnd::Kind::PastTime:
      // With a processor limit of 60 s, a replay stopped at its deadline after 30 s or more of
      // processor time is rejected; one that got only 12 s is a board fault, to be tried again.
      if (end.cpuSeconds >= kBusyMachineShare * limits.child.cpuSeconds) {
        return pastItsLimits("it ran past its time");
      }
      return boardFault("the replay ran past its deadline on a busy machine, after " +
                        std::to_string(end.cpuSeconds) + " s of processor time");
    case ChildEnd::Kind::Signalled:
      // SIGXCPU is what the kernel sends a process that exceeds its processor-time limit, so it
      // counts against the run; other signals count as the board's fault.
      if (end.signal == SIGXCPU) return pastItsLimits("it used up its processor time");
      return boardFault("the replay was stopped by signal " + std::to_string(end.signal));
    case ChildEnd::Kind::Exited: break;
  }
  // A warning is of the board's files too: pictures it could not read, a
  // score file it could not write.
  const std::string errors = errorsOf(folder);
  if (end.status != 0 || !errors.empty()) {
    return boardFault("the replay ended with status " + std::to_string(end.status) + ": " + errors);
  }
  return outcomeOfGames(
      readSmallFile(folder + "/games.json", static_cast<size_t>(limits.child.fileBytes)), game);
}

int32_t integerOr(const nlohmann::json& value, int32_t fallback) {
  return value.is_number_integer() ? value.get<int32_t>() : fallback;
}

}  // namespace

ReplayOutcome outcomeOfGames(const std::string& gamesJson, std::optional<int32_t> game) {
  // The last argument turns exceptions off: bad JSON, such as an empty or cut-off file, comes back
  // as a discarded value and ends as a board fault below.
  const nlohmann::json record = nlohmann::json::parse(gamesJson, nullptr, false);
  if (record.is_discarded() || !record.is_object() || !record.contains("games") ||
      !record["games"].is_array() || !record["frames"].is_number_integer()) {
    return boardFault("the replay's record of its games does not read");
  }
  const nlohmann::json& games = record["games"];
  const nlohmann::json* played = games.empty() ? nullptr : &games[0];
  const bool scored =
      played != nullptr && played->is_object() && (*played)["score"].is_number_integer();
  // The rejection depends on what was asked: no game named gives NoFinishedGame, a named game with
  // an empty list NoSuchGame, and a named game listed without an integer score UnscoredGame.
  if (!scored) {
    if (!game) return rejected(BoardError::NoFinishedGame);
    const std::string frame = std::to_string(*game);
    if (played == nullptr) {
      return rejected(BoardError::NoSuchGame, "no game of the session began on frame " + frame);
    }
    return rejected(BoardError::UnscoredGame, "the game that began on frame " + frame +
                                                  " did not end out of energy, so it has no score");
  }
  ReplayOutcome outcome;
  Verdict& v = outcome.verdict;
  v.accepted = true;
  v.frames = record["frames"].get<int32_t>();
  v.score = (*played)["score"].get<int32_t>();
  // Level and start frame are details that cannot sink a scored game: a value that is not an
  // integer becomes 0 or -1.
  v.level = integerOr((*played)["level"], 0);
  v.game = integerOr((*played)["startFrame"], -1);
  return outcome;
}

ReplayFolder::~ReplayFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

bool ReplayFolder::ready(std::string* error) {
  if (path_.empty()) {
    std::string pattern = root_ + "/worker-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path. path_ is set only on
    // success, which lets a later call try again after a failure.
    if (mkdtemp(pattern.data()) == nullptr) {
      *error = "cannot make a replay folder in " + root_;
      return false;
    }
    path_ = pattern;
  }
  empty();
  return true;
}

// What the last replay left: its recording, its record of games, its score
// file (a replay starts from the table its recording names, or none).
void ReplayFolder::empty() {
  std::error_code error;
  // If the folder cannot be opened, the error_code form yields an end iterator and the loop does
  // nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

ReplayOutcome replayRun(const std::string& recording, std::optional<int32_t> game,
                        const VerifierLimits& limits, ReplayFolder& folder) {
  std::string error;
  if (!folder.ready(&error) || !placeRecording(folder.path(), recording, &error)) {
    return boardFault(error);
  }
  const std::string& at = folder.path();
  const std::vector<std::string> words{limits.headless,
                                       "--data",
                                       limits.gameData,
                                       "--save-dir",
                                       at,
                                       "--input",
                                       at + "/run.txt",
                                       "--games",
                                       at + "/games.json",
                                       "--game",
                                       game ? std::to_string(*game) : "best"};
  const ChildEnd end = runReplayChild(words, at, at + "/errors.txt", limits.child);
  ReplayOutcome outcome = outcomeOfEnd(end, limits, at, game);
  // Must follow outcomeOfEnd, which reads errors.txt and games.json from this folder.
  folder.empty();
  return outcome;
}
