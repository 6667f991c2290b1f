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

// A folder of its own for one replay: the recording, and the score file the
// replay keeps (its starting table, then what its games enter).
bool makeScratch(const VerifierLimits& limits, const std::string& recording, std::string* folder,
                 std::string* error) {
  std::string pattern = limits.scratchRoot + "/replay-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "cannot make a replay folder in " + limits.scratchRoot;
    return false;
  }
  *folder = pattern;
  std::ofstream out(*folder + "/run.txt", std::ios::binary);
  out << recording;
  if (out.flush()) return true;
  *error = "cannot write the recording into " + *folder;
  return false;
}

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
      if (end.cpuSeconds >= kBusyMachineShare * limits.child.cpuSeconds) {
        return pastItsLimits("it ran past its time");
      }
      return boardFault("the replay ran past its deadline on a busy machine, after " +
                        std::to_string(end.cpuSeconds) + " s of processor time");
    case ChildEnd::Kind::Signalled:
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
  const nlohmann::json record = nlohmann::json::parse(gamesJson, nullptr, false);
  if (record.is_discarded() || !record.is_object() || !record.contains("games") ||
      !record["games"].is_array() || !record["frames"].is_number_integer()) {
    return boardFault("the replay's record of its games does not read");
  }
  const nlohmann::json& games = record["games"];
  const nlohmann::json* played = games.empty() ? nullptr : &games[0];
  const bool scored =
      played != nullptr && played->is_object() && (*played)["score"].is_number_integer();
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
  v.level = integerOr((*played)["level"], 0);
  v.game = integerOr((*played)["startFrame"], -1);
  return outcome;
}

ReplayOutcome replayRun(const std::string& recording, std::optional<int32_t> game,
                        const VerifierLimits& limits) {
  std::string folder;
  std::string error;
  ReplayOutcome outcome;
  if (!makeScratch(limits, recording, &folder, &error)) {
    outcome = boardFault(error);
  } else {
    const std::vector<std::string> words{limits.headless,
                                         "--data",
                                         limits.gameData,
                                         "--save-dir",
                                         folder,
                                         "--input",
                                         folder + "/run.txt",
                                         "--games",
                                         folder + "/games.json",
                                         "--game",
                                         game ? std::to_string(*game) : "best"};
    const ChildEnd end = runReplayChild(words, folder, folder + "/errors.txt", limits.child);
    outcome = outcomeOfEnd(end, limits, folder, game);
  }
  std::error_code ignored;
  if (!folder.empty()) fs::remove_all(folder, ignored);
  return outcome;
}
