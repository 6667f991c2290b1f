// The board's HTTP side on libmicrohttpd: a pool of threads, bodies bounded
// each and all together, connection limits, absolute deadlines, the same
// headers on every answer (its own too) and one log line per request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/bodyBudget.h"
#include "board/connectionDeadlines.h"
#include "board/httpMessage.h"

struct MHD_Daemon;

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct HttpSettings {
  std::string host = "127.0.0.1";
  uint16_t port = 8177;
  int tryPorts = 1;  // the port, or up to this many after it when taken
  unsigned threads = 4;
  unsigned connections = 4096;
  unsigned perAddress = 32;      // connections at once per peer (none behind a proxy)
  unsigned timeoutSeconds = 10;  // of silence
  int headSeconds = 10;          // from opening (or the last answer) to a whole request head
  int bodySeconds = 30;          // from the head to the whole body
  int answerSeconds = 120;       // to send the answer
  size_t bodyCap = 0;            // bodies past it are answered 413 unread
  size_t bodyBudget = 64 << 20;  // bytes of bodies held at once, all requests together
  std::string addressHeader;     // a proxy's header naming the client ("" : the peer)
  bool logRequests = true;
  // Sent with every answer, the HTTP layer's own among them.
  std::vector<std::pair<std::string, std::string>> headers;
  // Told of every answer (for figures); may be empty.
  std::function<void(const HttpResponse&)> answered;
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
  // Bytes of request bodies held now.
  size_t bodyBytesHeld() const { return shared_ ? shared_->budget.held() : 0; }
  // Connections cut for being past their deadlines, so far.
  uint64_t connectionsCut() const { return shared_ ? shared_->deadlines.cut() : 0; }

  // What start keeps for the callbacks.
  struct Shared {
    Shared(const HttpSettings& s, HttpHandler h)
        : settings(s), handler(std::move(h)), budget(s.bodyBudget) {}
    HttpSettings settings;
    HttpHandler handler;
    BodyBudget budget;
    ConnectionDeadlines deadlines;
  };

 private:
  MHD_Daemon* daemon_ = nullptr;
  uint16_t port_ = 0;
  std::unique_ptr<Shared> shared_;
};
