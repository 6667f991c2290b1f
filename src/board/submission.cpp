/*
 * Takes in a posted run in two stages. parseSubmission refuses a body that is not a run, checking
 * the cheap fields before the recording; a recording that does not read or is too long still
 * parses, with its verdict left in `rejection`. rejectUpFront, called on the filled Submission,
 * returns that verdict or else weighs seed, rules and elapsed time against the ticket.
 */
#include "board/submission.h"

#include <xxhash.h>
#include <algorithm>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "scores/keyboardLayout.h"
#include "script/inputScript.h"
#include "script/replayLength.h"

namespace {

// Upper-case hex digits are refused too.
bool isTicket(const std::string& text) {
  if (text.size() != kTicketHexDigits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool stringField(const nlohmann::json& body, const char* name, std::string* value) {
  // The type is tested before get(), which would throw on a value that is not a string.
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return false;
  *value = found->get<std::string>();
  return true;
}

// "game", when there: a frame of the session.
bool gameField(const nlohmann::json& body, std::optional<int32_t>* game) {
  const auto found = body.find("game");
  // An absent field passes and leaves `game` empty; an explicit null fails the integer test below.
  if (found == body.end()) return true;
  if (!found->is_number_integer()) return false;
  // An unsigned number too large for int64_t turns negative here, so the range check refuses it as
  // well.
  const int64_t frame = found->get<int64_t>();
  if (frame < 0 || frame > kFrameCap) return false;
  *game = static_cast<int32_t>(frame);
  return true;
}

// Bytes after a '#' on each line, together.
size_t commentBytes(const std::string& recording) {
  // The '#' counts and the newline does not: "ab # cd" gives 4.
  size_t bytes = 0;
  bool inComment = false;
  for (char c : recording) {
    if (c == '\n') {
      inComment = false;
    } else if (inComment || c == '#') {
      inComment = true;
      ++bytes;
    }
  }
  return bytes;
}

// The recording as the headless runner will read it.
void readRecording(Submission* s) {
  if (commentBytes(s->recording) > kCommentCap) {
    s->rejection = problemOf(BoardError::BadLine, "the recording's comments pass " +
                                                      std::to_string(kCommentCap) + " bytes");
    return;
  }
  // Seed and rules are set only once the script has parsed; after a failure they stay empty and
  // `rejection` speaks for the run.
  InputScript script;
  std::string error;
  if (!parseInputScript(s->recording, &script, &error)) {
    s->rejection = problemOf(BoardError::BadLine, "the recording does not read: " + error);
    return;
  }
  s->seed = script.seed;
  s->rules = script.rules;
  int32_t frames = 0;
  if (!replayLength(lastEventFrame(script), script.frames, -1, &frames, &error) ||
      frames > kFrameCap) {
    s->rejection = problemOf(BoardError::TooLong, "the recording runs longer than four hours (" +
                                                      std::to_string(kFrameCap) + " frames)");
    // A failed reckoning may leave no usable length, so `frames` is kept from going below zero.
    s->frames = frames > 0 ? frames : 0;
    return;
  }
  s->frames = frames;
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", value);
  return text;
}

}  // namespace

std::string recordingDigest(const std::string& recording) {
  const XXH128_hash_t hash = XXH3_128bits(recording.data(), recording.size());
  char text[40];
  // High half first, each padded with zeros to 16 digits, so the length is always 32.
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                static_cast<unsigned long long>(hash.low64));
  return text;
}

std::string nameProblem(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(kNameCapacity)) {
    return "a name has 1 to " + std::to_string(kNameCapacity) + " characters";
  }
  for (char c : name) {
    // NUL is refused here, whatever keyboardOffers says of it.
    if (c == '\0' || !keyboardOffers(c))
      return "a name uses only the characters of the game's keyboard";
  }
  // front() and back() need a name that is not empty, which the first check ensures.
  if (name.front() == ' ' || name.back() == ' ') return "a name does not begin or end with a space";
  return "";
}

bool parseSubmission(const std::string& body, Submission* s, BoardProblem* problem) {
  const auto refuse = [problem](BoardError error, std::string reason = "") {
    *problem = problemOf(error, std::move(reason));
    return false;
  };
  if (body.size() > kBodyCap) return refuse(BoardError::BodyTooLarge);
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return refuse(BoardError::BadJson);
  if (!stringField(json, "ticket", &s->ticket) || !isTicket(s->ticket)) {
    return refuse(BoardError::BadField, "ticket must be the 32 hex digits a ticket gave");
  }
  if (!stringField(json, "name", &s->name))
    return refuse(BoardError::BadField, "name must be a string");
  const std::string why = nameProblem(s->name);
  if (!why.empty()) return refuse(BoardError::BadName, why);
  if (!stringField(json, "recording", &s->recording) || s->recording.empty()) {
    return refuse(BoardError::BadField, "recording must be the session's input script");
  }
  if (!gameField(json, &s->game)) {
    return refuse(BoardError::BadField,
                  "game must be the first frame of a game of the session, a whole number");
  }
  readRecording(s);
  return true;
}

std::optional<BoardProblem> rejectUpFront(const Submission& s, const std::optional<Ticket>& ticket,
                                          const UpFrontRules& board) {
  // This comes first: an unread recording has no seed and would otherwise be reported as a wrong
  // seed.
  if (s.rejection) return s.rejection;
  // The checks below read through the ticket, so its absence is settled before them.
  if (!ticket) return problemOf(BoardError::UnknownTicket);
  if (board.now >= ticket->expires) return problemOf(BoardError::ExpiredTicket);
  // A recording that names no seed is refused like one that names another.
  if (!s.seed || *s.seed != ticket->seed) return problemOf(BoardError::WrongSeed);
  if (!s.rules || *s.rules != board.rules) {
    return problemOf(BoardError::WrongRules,
                     "the recording was played under rules " +
                         (s.rules ? std::to_string(*s.rules) : std::string("not named")) +
                         "; this board ranks rules " + std::to_string(board.rules));
  }
  // The frames cannot have been played in less time than they take.
  const double needed = 0.9 * s.frames * kFrameMilliseconds / 1000.0 * board.realTimeScale;
  // Microseconds to seconds. At scale 1, 10000 frames need 0.9 * 10000 * 31 / 1000 = 279 s: sent
  // 300 s after the ticket they pass, after 200 s they are refused.
  const double taken = static_cast<double>(board.now - ticket->issued) / 1e6;
  if (taken < needed) {
    return problemOf(BoardError::FasterThanRealTime,
                     "the game was sent " + seconds(taken) + " after its ticket, but its " +
                         std::to_string(s.frames) + " frames take at least " + seconds(needed) +
                         " to play");
  }
  return std::nullopt;
}
