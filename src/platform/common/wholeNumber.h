// The one reading of a whole number the player writes (a command line, an
// address's options, an input script), so every host takes and refuses the
// same texts: decimal digits alone, at most 18 of them, with a '-' before
// them only for a number below zero. Nothing else: no spaces, no '+', no
// "-0".
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// A whole number from low to high by the rule above; false for anything else.
inline bool parseWholeNumber(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  constexpr size_t kMostDigits = 18;  // below the range of int64_t, so no overflow
  if (text.size() == sign || text.size() - sign > kMostDigits) return false;
  for (size_t i = sign; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  if ((sign == 1 && parsed == 0) || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}
