// A program's command line as one table: each option's name, the value it
// takes, its help and what it does. The same table parses the arguments and
// writes the usage and --help texts, so neither can forget an option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/common/wholeNumber.h"

// A whole number from low to high, read as every host reads one, into *out.
template <class Number>
bool takeWholeNumber(const std::string& value, int64_t low, int64_t high, Number* out) {
  int64_t number = 0;
  if (!parseWholeNumber(value, low, high, &number)) return false;
  *out = static_cast<Number>(number);
  return true;
}

template <class Number>
bool takeWholeNumber(const std::string& value, int64_t low, int64_t high,
                     std::optional<Number>* out) {
  Number number{};
  if (!takeWholeNumber(value, low, high, &number)) return false;
  *out = number;
  return true;
}

template <class Options>
struct CommandOption {
  const char* name;   // "--seed"
  const char* value;  // what --help calls the value ("N"); nullptr: a flag
  const char* help;   // for --help, lines after the first indented to match;
                      // nullptr: another name of the option before, left unsaid
  // Takes the value ("" for a flag) into options; false when it is bad, with
  // the reason in problem when there is more to say than "a bad value".
  bool (*apply)(const std::string& value, Options* options, std::string* problem);
  bool repeats = false;  // may be given more than once ("[--state F:FILE]...")
};

// What went wrong, for each program to say in its own words.
struct CommandLineError {
  enum class Kind { Unknown, NeedsValue, BadValue } kind = Kind::Unknown;
  std::string option;
  std::string value;    // the bad value; for an unknown option, the word after it
  std::string problem;  // the option's own reason, if it gave one
};

// "unknown option X", "option X needs a value", "bad value for X: V".
std::string plainCommandLineError(const CommandLineError& error);

// One option's row as the parser and the texts see it, whatever Options is.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
  bool repeats;
};

// "usage: PROGRAM [--a N] [--b]..." wrapped under the program's name.
std::string commandUsage(const char* program, const OptionRow* rows, size_t count);
// "  --a N       help" lines, the help in one column.
std::string commandHelp(const OptionRow* rows, size_t count);

template <class Options, size_t N>
struct CommandLine {
  const CommandOption<Options> (&table)[N];

  const CommandOption<Options>* find(const std::string& name) const {
    for (const CommandOption<Options>& option : table) {
      if (name == option.name) return &option;
    }
    return nullptr;
  }

  // False with what went wrong; valueMayBeEmpty: "--data ''" reaches the option.
  bool parse(int argc, char** argv, Options* options, CommandLineError* error,
             bool valueMayBeEmpty = true) const {
    for (int i = 1; i < argc; ++i) {
      error->option = argv[i];
      const CommandOption<Options>* option = find(argv[i]);
      if (option == nullptr) {
        error->kind = CommandLineError::Kind::Unknown;
        if (i + 1 < argc) error->value = argv[i + 1];  // what may have been its value
        return false;
      }
      std::string value;
      if (option->value != nullptr) {
        if (i + 1 >= argc || (!valueMayBeEmpty && argv[i + 1][0] == '\0')) {
          error->kind = CommandLineError::Kind::NeedsValue;
          return false;
        }
        value = argv[++i];
      }
      if (!option->apply(value, options, &error->problem)) {
        error->kind = CommandLineError::Kind::BadValue;
        error->value = value;
        return false;
      }
    }
    return true;
  }

  std::string usage(const char* program) const {
    OptionRow rows[N];
    return commandUsage(program, fill(rows), N);
  }
  std::string help() const {
    OptionRow rows[N];
    return commandHelp(fill(rows), N);
  }

 private:
  const OptionRow* fill(OptionRow* rows) const {
    for (size_t i = 0; i < N; ++i) {
      rows[i] = {table[i].name, table[i].value, table[i].help, table[i].repeats};
    }
    return rows;
  }
};

template <class Options, size_t N>
CommandLine<Options, N> commandLine(const CommandOption<Options> (&table)[N]) {
  return CommandLine<Options, N>{table};
}
