/*
 * Finds a handler in two passes: the first picks the strongest pattern for the path whatever the
 * method, the second looks for the method among routes with that same pattern text. A weaker
 * pattern that takes the method is therefore not tried, and the answer is a 405. Nothing locks the
 * table, so add() must not run beside dispatch().
 */
#include "board/routeTable.h"

#include <algorithm>

#include "board/errorResponse.h"

namespace {

bool isPrefix(const std::string& pattern) { return !pattern.empty() && pattern.back() == '*'; }

// How well the pattern takes the path: 0 not at all, else the larger the better.
size_t matchStrength(const std::string& pattern, const std::string& path, std::string* segment) {
  if (isPrefix(pattern)) {
    const size_t n = pattern.size() - 1;
    return path.compare(0, n, pattern, 0, n) == 0 ? n : 0;
  }
  size_t p = 0;
  size_t q = 0;
  while (p < pattern.size() && q < path.size()) {
    if (pattern.compare(p, 4, "{id}") == 0) {
      // Without a further '/' the segment runs to the path's end. An empty one, as in "/runs//x",
      // is no match.
      const size_t end = std::min(path.find('/', q), path.size());
      if (end == q) return 0;
      *segment = path.substr(q, end - q);
      p += 4;
      q = end;
    } else if (pattern[p++] != path[q++]) {
      return 0;
    }
  }
  // Literal matches rank above every prefix.
  return p == pattern.size() && q == path.size() ? std::string::npos : 0;
}

bool takes(const std::string& routeMethod, const std::string& method) {
  return routeMethod == "*" || routeMethod == method || (routeMethod == "GET" && method == "HEAD");
}

}  // namespace

void RouteTable::add(std::string method, std::string pattern, RouteHandler handler) {
  routes_.push_back(Route{std::move(method), std::move(pattern), std::move(handler)});
}

HttpResponse RouteTable::dispatch(const HttpRequest& request) const {
  size_t best = 0;
  const std::string* bestPattern = nullptr;
  std::string segment;
  for (const Route& r : routes_) {
    std::string s;
    const size_t strength = matchStrength(r.pattern, request.path, &s);
    // Strictly greater, so of equal matches the first added wins: "/runs/new" must be added before
    // "/runs/{id}" to be reached.
    if (strength > best) {
      best = strength;
      bestPattern = &r.pattern;
      segment = s;
    }
  }
  if (bestPattern == nullptr) return errorResponse(BoardError::NotFound);
  std::string allow;
  for (const Route& r : routes_) {
    if (r.pattern != *bestPattern) continue;
    if (takes(r.method, request.method)) {
      HttpResponse reply = r.handler(request, segment);
      reply.route = r.pattern;
      return reply;
    }
    // Gathered for the 405: routes for GET and POST give "GET, HEAD, POST".
    allow += (allow.empty() ? "" : ", ") + r.method + (r.method == "GET" ? ", HEAD" : "");
  }
  HttpResponse reply = errorResponse(problemOf(BoardError::Method, "this path takes " + allow));
  reply.headers.emplace_back("Allow", allow);
  reply.route = *bestPattern;
  return reply;
}

std::vector<std::string> RouteTable::patterns() const {
  std::vector<std::string> all;
  for (const Route& r : routes_) {
    if (std::find(all.begin(), all.end(), r.pattern) == all.end()) all.push_back(r.pattern);
  }
  return all;
}
