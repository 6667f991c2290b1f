// The board's HTTP side on libmicrohttpd: a pool of threads, bounded bodies,
// connection limits and timeouts, and one log line per request.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;

struct HttpRequest {
  std::string method;
  std::string path;                          // decoded, without the query
  std::map<std::string, std::string> query;  // at most kQueryArguments
  std::string contentType;
  std::string ifNoneMatch;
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
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct HttpSettings {
  std::string host = "127.0.0.1";
  uint16_t port = 8177;
  int tryPorts = 1;  // the port, or up to this many after it when taken
  unsigned threads = 4;
  unsigned connections = 4096;
  unsigned perAddress = 256;
  unsigned timeoutSeconds = 15;
  size_t bodyCap = 0;         // bodies past it are answered 413 unread
  std::string addressHeader;  // a proxy's header naming the client ("" : the peer)
  bool logRequests = true;
};

constexpr int kQueryArguments = 16;

class HttpServer {
 public:
  HttpServer() = default;
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens and serves on its own threads. False with a message.
  bool start(const HttpSettings& settings, HttpHandler handler, std::string* error);
  uint16_t port() const { return port_; }
  // Stops taking connections and waits for the requests being answered.
  void stop();

  // What start keeps for the callbacks.
  struct Shared {
    HttpSettings settings;
    HttpHandler handler;
  };

 private:
  MHD_Daemon* daemon_ = nullptr;
  uint16_t port_ = 0;
  Shared shared_;
};
