// The board's log on stderr, for journald: each event one line with its
// syslog priority ("<3>" errors, "<4>" warnings, "<6>" the rest), client text
// and multi-line messages folded into it, written with one write() so that
// threads never interleave.
#pragma once

#include <string>
#include <string_view>

void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

// Text from outside (a path, a database's message) made safe for one line:
// control bytes, bytes past ASCII and backslashes become \xNN.
std::string escapedForLog(std::string_view text);
