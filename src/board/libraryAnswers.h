// The HTTP library answers a few requests itself, before the board sees them
// (a head past its memory: 431; an HTTP version it does not speak: 505; a
// request that does not parse: 400). Those answers carry the board's
// headers too: every answer the library queues comes through here.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The headers every answer carries (set once, before any server starts).
void setHeadersOfEveryAnswer(std::vector<std::pair<std::string, std::string>> headers);
