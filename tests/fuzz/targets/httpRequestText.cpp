// What a client writes in a request and the board reads as text: the path
// through the route table, Content-Type, Accept-Encoding, and the log line
// made of them. Any bytes: an answer the table gives, one line in the log.
#include "board/boardLog.h"
#include "board/headerValues.h"
#include "board/routeTable.h"
#include "fuzz/fuzzTarget.h"

namespace {

const RouteTable& routes() {
  static const RouteTable table = [] {
    RouteTable t;
    const auto ok = [](const HttpRequest&, const std::string& segment) {
      HttpResponse reply;
      reply.body = segment;
      return reply;
    };
    t.add("GET", "/api/v1/", ok);
    t.add("POST", "/api/v1/runs", ok);
    t.add("GET", "/api/v1/runs/{id}", ok);
    t.add("GET", "/api/v1/runs/{id}/recording", ok);
    t.add("*", "/api/*", ok);
    t.add("GET", "/*", ok);
    return t;
  }();
  return table;
}

int fuzzHttpRequestText(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  HttpRequest request;
  request.method = size > 0 && data[0] % 2 == 0 ? "GET" : "POST";
  request.path = text;
  const HttpResponse reply = routes().dispatch(request);
  fuzzCheck(reply.status == 200 || reply.status == 404 || reply.status == 405,
            "the table answers, finds nothing, or names the methods");
  fuzzCheck(reply.status != 405 || !reply.headers.empty(), "a 405 says what is allowed");
  fuzzCheck(reply.status != 200 || reply.body.find('/') == std::string::npos,
            "an {id} is one segment");
  const std::string logged = escapedForLog(text);
  for (char c : logged) {
    const auto byte = static_cast<unsigned char>(c);
    fuzzCheck(byte >= 0x20 && byte < 0x7f, "a log line holds printable ASCII alone");
  }
  fuzzCheck(logged.size() <= 4 * size, "escaping at most quadruples");
  if (isMediaType(text, "application/json")) {
    fuzzCheck(text.find("application/json") != std::string::npos ||
                  text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos,
              "only a spelling of application/json is JSON");
  }
  acceptsEncoding(text, "br");
  acceptsEncoding(text, "gzip");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("httpRequestText", fuzzHttpRequestText)
