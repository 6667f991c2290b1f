// A request as the board's handlers see it, and the answer they give.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
  std::string method;
  std::string path;                          // decoded, without the query
  std::map<std::string, std::string> query;  // at most kQueryArguments
  std::string contentType;
  std::string ifNoneMatch;
  std::string ifModifiedSince;
  std::string acceptEncoding;
  std::string address;  // the peer's, or the proxy's header when it is trusted
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  int file = -1;  // a file to send instead of body (the server closes it)
  uint64_t fileSize = 0;
  std::string route;  // the route table's pattern that answered ("" : none), for figures
};
