#include "board/submission.h"

#include <nlohmann/json.hpp>

#include "scores/keyboardLayout.h"
#include "script/inputScript.h"
#include "script/replayLength.h"

namespace {

bool isTicket(const std::string& text) {
  if (text.size() != kTicketHexDigits) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool stringField(const nlohmann::json& body, const char* name, std::string* value) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) return false;
  *value = found->get<std::string>();
  return true;
}

// The recording as the headless runner will read it.
void readRecording(Submission* s) {
  InputScript script;
  std::string error;
  if (!parseInputScript(s->recording, &script, &error)) {
    s->rejectCode = "bad-line";
    s->rejectReason = "the recording does not read: " + error;
    return;
  }
  s->seed = script.seed;
  s->rules = script.rules;
  int32_t frames = 0;
  if (!replayLength(lastEventFrame(script), script.frames, -1, &frames, &error) ||
      frames > kFrameCap) {
    s->rejectCode = "too-long";
    s->rejectReason =
        "the recording runs longer than four hours (" + std::to_string(kFrameCap) + " frames)";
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

std::string nameProblem(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(kNameCapacity)) {
    return "a name has 1 to " + std::to_string(kNameCapacity) + " characters";
  }
  for (char c : name) {
    if (c == '\0' || !keyboardOffers(c))
      return "a name uses only the characters of the game's keyboard";
  }
  if (name.front() == ' ' || name.back() == ' ') return "a name does not begin or end with a space";
  return "";
}

bool parseSubmission(const std::string& body, Submission* s, RequestProblem* problem) {
  if (body.size() > kBodyCap) {
    *problem = {413, "body-too-large", "a run may be at most 4 MiB"};
    return false;
  }
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *problem = {400, "bad-json", "the body is not a JSON object"};
    return false;
  }
  if (!stringField(json, "ticket", &s->ticket) || !isTicket(s->ticket)) {
    *problem = {400, "bad-field", "ticket must be the 32 hex digits a ticket gave"};
    return false;
  }
  if (!stringField(json, "name", &s->name)) {
    *problem = {400, "bad-field", "name must be a string"};
    return false;
  }
  const std::string why = nameProblem(s->name);
  if (!why.empty()) {
    *problem = {400, "bad-name", why};
    return false;
  }
  if (!stringField(json, "recording", &s->recording) || s->recording.empty()) {
    *problem = {400, "bad-field", "recording must be the session's input script"};
    return false;
  }
  readRecording(s);
  return true;
}

bool rejectUpFront(const Submission& s, const std::optional<Ticket>& ticket,
                   const UpFrontRules& board, std::string* code, std::string* reason) {
  const auto reject = [&](const char* c, const std::string& r) {
    *code = c;
    *reason = r;
    return true;
  };
  if (!s.rejectCode.empty()) return reject(s.rejectCode.c_str(), s.rejectReason);
  if (!ticket) return reject("unknown-ticket", "the board never gave this ticket");
  if (board.now >= ticket->expires)
    return reject("expired-ticket", "the ticket is more than a day old");
  if (!s.seed || *s.seed != ticket->seed) {
    return reject("wrong-seed", "the recording's seed is not its ticket's");
  }
  if (!s.rules || *s.rules != board.rules) {
    return reject("wrong-rules",
                  "the recording was played under rules " +
                      (s.rules ? std::to_string(*s.rules) : std::string("not named")) +
                      "; this board ranks rules " + std::to_string(board.rules));
  }
  // The frames cannot have been played in less time than they take.
  const double needed = 0.9 * s.frames * kFrameMilliseconds / 1000.0 * board.realTimeScale;
  const double taken = static_cast<double>(board.now - ticket->issued) / 1e6;
  if (taken < needed) {
    return reject("faster-than-real-time", "the game was sent " + seconds(taken) +
                                               " after its ticket, but its " +
                                               std::to_string(s.frames) + " frames take at least " +
                                               seconds(needed) + " to play");
  }
  return false;
}
