/*
 * Builds identifiers from free text in one pass over its characters, with `inWord` deciding
 * whether a letter or digit continues a word or opens a capitalised one.
 */
#include "support/caseNames.h"

#include <cctype>

namespace zdtest {

namespace {

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string identifierFrom(const std::string& text) {
  std::string name;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' && inWord) continue;  // "dog's" is one word
    // A dash is a sign only outside a word and before a digit: "-19" gives Minus19, while
    // "wrap-around" gives WrapAround.
    const bool minus = c == '-' && !inWord && i + 1 < text.size() && isDigit(text[i + 1]);
    if (!isAlnum(c) && !minus) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      // Without the underscore "19, 0" would read 190.
      if (!name.empty() && isDigit(name.back()) && isDigit(c)) name += '_';
      if (minus) {
        name += "Minus";
        inWord = true;
        continue;
      }
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      inWord = true;
      continue;
    }
    name += c;
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace zdtest
