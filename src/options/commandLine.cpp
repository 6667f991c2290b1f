/*
 * Turns option rows into a wrapped usage text and an aligned help text, and a parse error into one
 * plain sentence. Both texts spell an option through the same helper and skip a row whose help is
 * null. Nothing is kept between calls.
 */
#include "options/commandLine.h"

#include <algorithm>

namespace {

constexpr size_t kLineWidth = 80;
constexpr size_t kWidestHelpColumn = 30;

std::string optionWords(const OptionRow& row) {
  return std::string(row.name) + (row.value != nullptr ? std::string(" ") + row.value : "");
}

// Each line of text after the first starts at column `indent`.
std::string indented(const std::string& text, size_t indent) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

}  // namespace

std::string commandUsage(const char* program, const OptionRow* rows, size_t count) {
  const std::string lead = std::string("usage: ") + program;
  std::string text = lead;
  size_t lineLength = text.size();
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].help == nullptr) continue;
    const std::string word = "[" + optionWords(rows[i]) + "]" + (rows[i].repeats ? "..." : "");
    // The 1 is the space before the word. After a lead of 11 characters a word of 68 fills the
    // line to exactly 80 and stays; one of 69 moves down whole, since a word is never split.
    if (lineLength + 1 + word.size() > kLineWidth) {
      text += "\n" + std::string(lead.size(), ' ');
      lineLength = lead.size();
    }
    text += " " + word;
    lineLength += 1 + word.size();
  }
  return text + "\n";
}

std::string commandHelp(const OptionRow* rows, size_t count) {
  size_t widest = 0;
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].help != nullptr) widest = std::max(widest, optionWords(rows[i]).size());
  }
  // Two spaces stand before the option and at least two after it: a widest option of 12 puts the
  // help at column 16, and from 26 on it stays at 30.
  const size_t column = std::min(2 + widest + 2, kWidestHelpColumn);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].help == nullptr) continue;
    std::string line = "  " + optionWords(rows[i]);
    // Too long for the column: the help starts on a line of its own.
    line += line.size() + 2 > column ? "\n" + std::string(column, ' ')
                                     : std::string(column - line.size(), ' ');
    text += line + indented(rows[i].help, column) + "\n";
  }
  return text;
}

std::string plainCommandLineError(const CommandLineError& error) {
  switch (error.kind) {
    case CommandLineError::Kind::Unknown: return "unknown option " + error.option;
    case CommandLineError::Kind::NeedsValue: return "option " + error.option + " needs a value";
    // Leaves error.problem out, so a caller that wants the option's own reason must add it.
    case CommandLineError::Kind::BadValue: break;
  }
  return "bad value for " + error.option + ": " + error.value;
}
