/*
 * Reads two request headers by narrowing a pair of indices over the header text and comparing what
 * lies between them with a lower-case word. isMediaType looks at the part before the first ';',
 * while acceptsEncoding walks the elements between commas and weighs each one's q.
 */
#include "board/headerValues.h"

#include <cstdlib>
#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// [begin, end) of the text without spaces either side.
void trim(const std::string& text, size_t* begin, size_t* end) {
  while (*begin < *end && isSpace(text[*begin])) ++*begin;
  while (*end > *begin && isSpace(text[*end - 1])) --*end;
}

// Only the header's letters are folded, so word must be given in lower case or it never matches.
bool sameWord(const std::string& text, size_t begin, size_t end, const char* word) {
  const size_t n = std::strlen(word);
  if (end - begin != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (lower(text[begin + i]) != word[i]) return false;
  }
  return true;
}

// The q of one element's parameters ("; q=0.5"), 1 without one.
double qualityOf(const std::string& text, size_t begin, size_t end) {
  // The search may run past this element, so at < end stops it: in "gzip;q=0, br;q=1" gzip's
  // parameters end at the comma, index 8, and br's ';' at 12 is left alone.
  size_t at = text.find(';', begin);
  while (at != std::string::npos && at < end) {
    size_t name = at + 1;
    size_t next = std::min(text.find(';', name), end);
    trim(text, &name, &next);
    // A q that strtod cannot read gives 0, which refuses the coding.
    if (next - name >= 2 && lower(text[name]) == 'q' && text[name + 1] == '=')
      return std::strtod(text.substr(name + 2, next - name - 2).c_str(), nullptr);
    at = text.find(';', at + 1);
  }
  return 1;
}

}  // namespace

bool isMediaType(const std::string& header, const char* type) {
  size_t begin = 0;
  size_t end = std::min(header.find(';'), header.size());
  trim(header, &begin, &end);
  return sameWord(header, begin, end, type);
}

bool acceptsEncoding(const std::string& header, const char* coding) {
  bool star = false;
  size_t begin = 0;
  while (begin < header.size()) {
    const size_t comma = std::min(header.find(',', begin), header.size());
    size_t first = begin;
    size_t last = std::min(header.find(';', begin), comma);
    trim(header, &first, &last);
    const double q = qualityOf(header, begin, comma);
    // A coding named outright wins over "*", whatever either's q.
    if (sameWord(header, first, last, coding)) return q > 0;
    if (sameWord(header, first, last, "*")) star = q > 0;
    // After the last element this is one past the size, which ends the loop. For "gzip;q=0, *"
    // gzip is refused at once, while br reaches the end and is accepted through the star.
    begin = comma + 1;
  }
  return star;
}
