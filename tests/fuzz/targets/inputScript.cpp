// Input scripts: any text parses or is refused with a message; what parses,
// formatted again, parses to the same script.
#include "script/inputScript.h"
#include "fuzz/fuzzTarget.h"

namespace {

// Checks that a script survives a round trip: the input is parsed, written out as text, parsed
// again and compared. Header lines are written only for values that are set, so an absent value
// has to come back absent. Scripts are compared rather than texts, so the input may be laid out
// differently from the formatted form.
std::string formatScript(const InputScript& script) {
  std::string text = script.seed ? "seed " + std::to_string(*script.seed) + "\n" : "";
  if (script.rules) text += "rules " + std::to_string(*script.rules) + "\n";
  if (script.frames) text += "frames " + std::to_string(*script.frames) + "\n";
  if (script.scores) text += formatScoresLine(*script.scores) + "\n";
  for (const InputEvent& event : script.events) text += formatInputEvent(event) + "\n";
  return text;
}

bool sameScript(const InputScript& a, const InputScript& b) {
  if (a.seed != b.seed || a.rules != b.rules || a.frames != b.frames || a.scores != b.scores) {
    return false;
  }
  if (a.events.size() != b.events.size()) return false;
  for (size_t i = 0; i < a.events.size(); ++i) {
    const InputEvent& x = a.events[i];
    const InputEvent& y = b.events[i];
    if (x.frame != y.frame || x.typed() != y.typed()) return false;
    // A typed event is compared by its character, any other by its key and direction; the other
    // kind's fields are ignored.
    if (x.typed() ? x.character != y.character : x.down != y.down || x.key != y.key) return false;
  }
  return true;
}

int fuzzInputScript(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!parseInputScript(text, &script, &error)) {
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    fuzzCheck(error.rfind("line ", 0) == 0, "a refusal names the line");
    return 0;
  }
  InputScript again;
  fuzzCheck(parseInputScript(formatScript(script), &again, &error), "a formatted script parses");
  fuzzCheck(sameScript(script, again), "parse, format, parse gives the same script");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("inputScript", fuzzInputScript)
