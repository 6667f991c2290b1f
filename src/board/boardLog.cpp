/*
 * Writes each message to stderr as one escaped line, with a syslog priority in front.
 */
#include "board/boardLog.h"

#include <unistd.h>

namespace {

constexpr size_t kLineCap = 2000;

void logLine(const char* priority, std::string_view text) {
  std::string line = priority;
  line += "zelbydog-board: ";
  // The cap counts bytes before escaping; an escaped byte takes four characters, so 2000 bytes can
  // become 8000.
  line += escapedForLog(text.substr(0, kLineCap));
  line += '\n';
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

}  // namespace

void logInfo(std::string_view text) { logLine("<6>", text); }
void logWarning(std::string_view text) { logLine("<4>", text); }
void logError(std::string_view text) { logLine("<3>", text); }

std::string escapedForLog(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A message's own line breaks fold into one line; a trailing one goes.
    if (byte == '\n' && i + 1 == text.size()) break;
    // The backslash is escaped too, so a literal \x0a in a message cannot be mistaken for an
    // escaped line break.
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}
