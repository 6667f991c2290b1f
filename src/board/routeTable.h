// The board's paths: (method, pattern, handler) in one table, from which a
// request finds its handler, or its 404, or its 405 with Allow.
// A pattern is literal segments, "{id}" for any one segment, or a prefix
// ending in "*" for everything below it; a literal match beats a prefix,
// and a longer prefix a shorter one. GET routes answer HEAD too; method "*"
// takes any.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/httpMessage.h"

// The text of the "{id}" segment, if the pattern has one.
using RouteHandler = std::function<HttpResponse(const HttpRequest&, const std::string& segment)>;

class RouteTable {
 public:
  void add(std::string method, std::string pattern, RouteHandler handler);
  // The answer, its route the pattern that took the request.
  HttpResponse dispatch(const HttpRequest& request) const;
  // Every pattern, once, in the order added.
  std::vector<std::string> patterns() const;

 private:
  struct Route {
    std::string method;
    std::string pattern;
    RouteHandler handler;
  };
  std::vector<Route> routes_;
};
