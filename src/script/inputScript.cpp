/*
 * Turns the text of an input script into an InputScript, and writes single events and the score
 * table back as script lines. loadInputScriptFile reads the file and hands its text to
 * parseInputScript, which drops comments, splits each line into words and passes them to
 * parseLine. Settings land in the script's optional fields, while events are appended in file
 * order. Parsing stops at the first bad line, and whatever was read before it stays in the
 * caller's script.
 */
#include "script/inputScript.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/common/playerFiles.h"
#include "platform/common/wholeNumber.h"

namespace {

// Far more than any game needs (a long recording is a few megabytes), small
// enough that a hostile file cannot fill the memory.
constexpr size_t kLongestScript = 128u << 20;

constexpr int kDeleteCode = 8;
constexpr int kSpaceCode = 32;
constexpr int kHashCode = 35;  // '#' opens a comment, so it is written by name

std::string withoutComment(const std::string& line) {
  const size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// A whole non-negative number no larger than limit, by the hosts' one rule.
bool parseNumber(const std::string& word, uint64_t limit, uint64_t* value) {
  int64_t parsed = 0;
  // The casts lose nothing because the callers' limits go no higher than UINT32_MAX. On failure
  // *value keeps what it held.
  if (!parseWholeNumber(word, 0, static_cast<int64_t>(limit), &parsed)) return false;
  *value = static_cast<uint64_t>(parsed);
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One visible character as itself, "space", "hash", "delete", or 0xNN for
// any other code below 128.
bool parseCharacter(const std::string& word, int* code) {
  if (word.size() == 1) {
    *code = static_cast<unsigned char>(word[0]);
    // Control codes, the space, 127 and bytes from 128 up are refused in this form; those below
    // 128 have to be spelled as a name or as 0xNN.
    return *code > kSpaceCode && *code < 127;
  }
  if (word == "space" || word == "hash" || word == "delete") {
    *code = word == "space" ? kSpaceCode : word == "hash" ? kHashCode : kDeleteCode;
    return true;
  }
  if (word.size() != 4 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) return false;
  const int high = hexDigit(word[2]);
  const int low = hexDigit(word[3]);
  // A first digit of at most 7 keeps the code below 128: 0x7F gives 7 * 16 + 15 = 127, while 0x80
  // is refused.
  if (high < 0 || low < 0 || high > 7) return false;
  *code = high * 16 + low;
  return true;
}

// For codes 0 to 127 the word reads back through parseCharacter as the same code: 65 becomes "A"
// and 10 becomes "0x0a". A bare '#' would be cut off by withoutComment, hence its name.
std::string characterWord(int code) {
  if (code == kSpaceCode) return "space";
  if (code == kHashCode) return "hash";
  if (code == kDeleteCode) return "delete";
  if (code > kSpaceCode && code < 127) return std::string(1, static_cast<char>(code));
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", code & 0x7F);
  return hex;
}

bool parseScores(const std::string& word, InputScript* script) {
  // The exact length, 400 digits for 200 bytes, is what keeps the indexing below within the word.
  if (word.size() != 2 * kScoreFileBytes) return false;
  // Filled aside, so a bad digit halfway leaves script->scores as it was.
  std::string table(kScoreFileBytes, '\0');
  for (size_t i = 0; i < kScoreFileBytes; ++i) {
    const int high = hexDigit(word[2 * i]);
    const int low = hexDigit(word[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    table[i] = static_cast<char>(high * 16 + low);
  }
  script->scores = table;
  return true;
}

// "seed N", "rules N" or "frames N".
bool parseSetting(const std::vector<std::string>& words, InputScript* script) {
  uint64_t number = 0;
  if (words[0] == "seed") {
    if (!parseNumber(words[1], UINT32_MAX, &number)) return false;
    script->seed = static_cast<uint32_t>(number);
    return true;
  }
  // parseLine lets only three names through, so what is not "seed" or "rules" here is "frames". A
  // repeated setting replaces the earlier value.
  if (!parseNumber(words[1], INT32_MAX, &number)) return false;
  (words[0] == "rules" ? script->rules : script->frames) = static_cast<int32_t>(number);
  return true;
}

// Version 1 scripts hold keys only; typed characters came with version 2.
bool parseLine(const std::vector<std::string>& words, bool keysOnly, InputScript* script) {
  if (words.size() == 2 && words[0] == "scores") return parseScores(words[1], script);
  if (words.size() == 2 && (words[0] == "seed" || words[0] == "rules" || words[0] == "frames")) {
    return parseSetting(words, script);
  }
  uint64_t number = 0;
  // A setting with a word too many or too few also ends here and is refused, as its name is not a
  // frame number.
  if (words.size() != 3 || !parseNumber(words[0], INT32_MAX, &number)) return false;
  const int32_t frame = static_cast<int32_t>(number);
  if (words[1] == "char") {
    if (keysOnly) return false;
    int code = 0;
    if (!parseCharacter(words[2], &code)) return false;
    script->events.push_back(typedEvent(frame, code));
    return true;
  }
  if (words[1] != "down" && words[1] != "up") return false;
  // Up only fills the place until parseGameKeyName sets the key.
  InputEvent event{frame, words[1] == "down", GameKey::Up};
  if (!parseGameKeyName(words[2].c_str(), &event.key)) return false;
  script->events.push_back(event);
  return true;
}

// A session's events all happen within the frames it ran; the last drain's
// keys are stamped with the frame after the last one.
bool eventsWithinFrames(const InputScript& script, int framesLine, std::string* error) {
  if (!script.frames) return true;
  for (const InputEvent& event : script.events) {
    // The bound itself is allowed: with "frames 10" an event at frame 10 passes and one at 11
    // fails.
    if (event.frame > *script.frames) {
      *error = "line " + std::to_string(framesLine) + ": an event at frame " +
               std::to_string(event.frame) + " comes after the recording's end (frames " +
               std::to_string(*script.frames) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string formatInputEvent(const InputEvent& event) {
  // Typed events must be caught first, because their down and key fields are mere fillers.
  if (event.typed()) return std::to_string(event.frame) + " char " + characterWord(event.character);
  return std::to_string(event.frame) + (event.down ? " down " : " up ") + gameKeyName(event.key);
}

std::string formatScoresLine(const std::string& table) {
  std::string line = "scores ";
  char hex[4];
  for (char c : table) {
    // Without the cast a byte from 128 up could be sign-extended and print more than two digits.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    line += hex;
  }
  return line;
}

InputEvent typedEvent(int32_t frame, int c) {
  // The mask keeps the code within 0 to 127, so typed() holds for the result: 200 becomes 72.
  return InputEvent{frame, false, GameKey::Up, static_cast<int16_t>(c & 0x7F)};
}

bool parseInputScript(const std::string& text, InputScript* script, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  bool firstLine = true;
  bool keysOnly = false;
  int framesLine = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::istringstream wordStream(withoutComment(line));
    std::vector<std::string> words;
    for (std::string word; wordStream >> word;) words.push_back(word);
    if (words.empty()) continue;
    // "version N" may open a script; scripts written before it had none.
    if (firstLine && words.size() == 2 && words[0] == "version") {
      firstLine = false;
      // Without a version line keysOnly stays false, so "char" lines are accepted.
      keysOnly = words[1] == "1";
      if (keysOnly || words[1] == std::to_string(kInputScriptVersion)) continue;
      *error = "line " + std::to_string(lineNumber) + ": version " + shortenedForMessage(words[1]) +
               " is not known here (this game reads versions 1 and " +
               std::to_string(kInputScriptVersion) + ")";
      return false;
    }
    // Blank and comment lines do not count as the first line, but after any other line a "version"
    // line is an error.
    firstLine = false;
    // The last "frames" line wins here as it does in parseSetting, so the error names the line
    // whose value counted.
    if (words[0] == "frames") framesLine = lineNumber;
    if (!parseLine(words, keysOnly, script)) {
      *error = "line " + std::to_string(lineNumber) + ": cannot read \"" +
               shortenedForMessage(line) +
               "\" (expected \"F down KEY\", \"F up KEY\", \"F char C\", \"seed N\", \"rules N\", "
               "\"frames N\" or \"scores HEX\", after an optional first line \"version 2\" "
               "(\"version 1\" "
               "scripts have no \"char\" lines); KEY is "
               "one of "
               "Up Down Left Right ButtonA ButtonB ButtonC Start)";
      return false;
    }
  }
  // This waits for the end of the text because "frames" may stand after the events it limits.
  return eventsWithinFrames(*script, framesLine, error);
}

bool loadInputScriptFile(const std::string& path, InputScript* script, std::string* error) {
  std::string text;
  std::string problem;
  switch (readPlayerFile(path, kLongestScript, &text, &problem)) {
    case PlayerFileRead::Read: break;
    case PlayerFileRead::Missing:
      *error = "cannot read input " + path + ": no such file";
      return false;
    case PlayerFileRead::Refused:
      *error = "cannot read input " + path + ": " + problem;
      return false;
  }
  std::string lineError;
  if (!parseInputScript(text, script, &lineError)) {
    *error = path + ": " + lineError;
    return false;
  }
  return true;
}
