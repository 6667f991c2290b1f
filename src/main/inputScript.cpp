/*
 * Turns script text into key events and an optional seed, and writes single events back in the
 * same form. A file is read whole under a size limit, then parsed line by line: comments are cut,
 * the rest is split into words, and the first bad line ends the parse. Messages gain detail on the
 * way up, with the line number from the parser and the path from the loader.
 */
#include "main/inputScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/common/playerFiles.h"

namespace {

// Far more than any game needs (a long recording is a few megabytes), small
// enough that a hostile file cannot fill the memory.
constexpr size_t kLongestScript = 128u << 20;

std::string withoutComment(const std::string& line) {
  const size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// A whole non-negative decimal number no larger than limit.
bool parseNumber(const std::string& word, uint64_t limit, uint64_t* value) {
  // Ten digits are enough for 4294967295, and no ten-digit number overflows the conversion.
  // Leading zeros count towards the length.
  if (word.empty() || word.size() > 10) return false;
  for (char c : word) {
    // strtoull would accept signs and leading spaces, so anything but digits is refused first.
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  const unsigned long long parsed = std::strtoull(word.c_str(), nullptr, 10);
  if (errno != 0 || parsed > limit) return false;
  *value = parsed;
  return true;
}

bool parseLine(const std::vector<std::string>& words, InputScript* script) {
  uint64_t number = 0;
  if (words.size() == 2 && words[0] == "seed") {
    if (!parseNumber(words[1], UINT32_MAX, &number)) return false;
    // A later seed line replaces an earlier one.
    script->seed = static_cast<uint32_t>(number);
    return true;
  }
  if (words.size() != 3 || !parseNumber(words[0], INT32_MAX, &number)) return false;
  if (words[1] != "down" && words[1] != "up") return false;
  // Up only fills the field until parseGameKeyName sets the real key.
  InputEvent event{static_cast<int32_t>(number), words[1] == "down", GameKey::Up};
  if (!parseGameKeyName(words[2].c_str(), &event.key)) return false;
  // Frames are not checked for order here; events stay as the file lists them.
  script->events.push_back(event);
  return true;
}

}  // namespace

std::string formatInputEvent(const InputEvent& event) {
  return std::to_string(event.frame) + (event.down ? " down " : " up ") + gameKeyName(event.key);
}

// Adds to the script as it reads, so after a failure the script still holds the events before the
// bad line.
bool parseInputScript(const std::string& text, InputScript* script, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  bool firstLine = true;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++lineNumber;
    std::istringstream wordStream(withoutComment(line));
    std::vector<std::string> words;
    // Splitting at white space also drops the carriage return of a Windows line ending.
    for (std::string word; wordStream >> word;) words.push_back(word);
    if (words.empty()) continue;
    // "version 1" may open a script; scripts written before it had none.
    if (firstLine && words.size() == 2 && words[0] == "version") {
      firstLine = false;
      if (words[1] == std::to_string(kInputScriptVersion)) continue;
      *error = "line " + std::to_string(lineNumber) + ": version " + shortenedForMessage(words[1]) +
               " is not known here (this game reads version " +
               std::to_string(kInputScriptVersion) + ")";
      return false;
    }
    firstLine = false;
    if (!parseLine(words, script)) {
      *error = "line " + std::to_string(lineNumber) + ": cannot read \"" + shortenedForMessage(line) +
               "\" (expected \"F down KEY\", \"F up KEY\" or \"seed N\", after an optional first "
               "line \"version 1\"; KEY is one of "
               "Up Down Left Right ButtonA ButtonB ButtonC Start)";
      return false;
    }
  }
  return true;
}

bool loadInputScriptFile(const std::string& path, InputScript* script, std::string* error) {
  std::string text;
  std::string problem;
  // Missing and refused files return before parsing, leaving the script untouched.
  switch (readPlayerFile(path, kLongestScript, &text, &problem)) {
    case PlayerFileRead::Read: break;
    case PlayerFileRead::Missing: *error = "cannot read input " + path + ": no such file"; return false;
    case PlayerFileRead::Refused: *error = "cannot read input " + path + ": " + problem; return false;
  }
  std::string lineError;
  if (!parseInputScript(text, script, &lineError)) {
    *error = path + ": " + lineError;
    return false;
  }
  return true;
}
