// The one reading of a number on a command line, so every host takes and
// refuses the same texts.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

// A decimal whole number from low to high; false for anything else (an empty
// text, a sign where low forbids it, trailing words, a number out of range).
inline bool parseWholeNumber(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}
