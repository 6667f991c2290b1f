/*
 * Compares a header's media type with a wanted one by narrowing two indexes over the header, so no
 * text is copied.
 */
#include "board/mediaType.h"

#include <cstring>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool isMediaType(const std::string& header, const char* type) {
  size_t begin = 0;
  while (begin < header.size() && isSpace(header[begin])) ++begin;
  size_t end = header.find(';', begin);
  if (end == std::string::npos) end = header.size();
  while (end > begin && isSpace(header[end - 1])) --end;
  const size_t n = std::strlen(type);
  // Unequal lengths end it here, which also keeps the loop below inside the header.
  if (end - begin != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (lower(header[begin + i]) != type[i]) return false;
  }
  return true;
}
