#include "board/errorResponse.h"

#include <nlohmann/json.hpp>

HttpResponse errorResponse(const BoardProblem& problem) {
  HttpResponse reply;
  // A verdict is no answer; one sent as one is the board's own mistake.
  reply.status = problem.status() != 0 ? problem.status() : 500;
  reply.body = nlohmann::ordered_json{{"error", problem.code()}, {"reason", problem.reason}}.dump();
  reply.headers.emplace_back("Cache-Control", "no-store");
  if (problem.retryAfter > 0)
    reply.headers.emplace_back("Retry-After", std::to_string(problem.retryAfter));
  return reply;
}
