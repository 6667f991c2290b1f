/*
 * Serves HTTP through a libmicrohttpd daemon whose callbacks all work on one Shared, made by start
 * before the daemon and needed for as long as its threads run. The library calls answer several
 * times per request: first with the head, which makes an Exchange, then with each piece of the
 * body, and last with no data, when the handler runs and its reply is queued. Completion deletes
 * the Exchange, and that returns its share of the body budget. Each stage also sets a new deadline
 * on the connection's socket.
 */
#include "board/httpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "board/boardLog.h"
#include "board/errorResponse.h"
#include "board/libraryAnswers.h"

namespace {

using Shared = HttpServer::Shared;

// One request from its head to its answer.
struct Exchange {
  Exchange(Shared& s, int fd) : shared(s), socket(fd) {}
  // Gives back exactly what was taken, under the same address, so request.address must not change
  // once begin has filled it in. After a refused take reserved holds only what was granted before.
  ~Exchange() { shared.budget.giveBack(request.address, reserved); }
  Shared& shared;
  int socket;
  HttpRequest request;
  size_t reserved = 0;  // of the body budget
  std::optional<BoardError> refusal;
  bool answered = false;
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

std::string peerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  // An unknown peer, or one that is neither IPv4 nor IPv6, is the empty string.
  if (info == nullptr || info->client_addr == nullptr) return "";
  char text[INET6_ADDRSTRLEN] = "";
  const sockaddr* address = info->client_addr;
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
              sizeof text);
  }
  return text;
}

int socketOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return info != nullptr ? info->connect_fd : -1;
}

// Called once per query argument. A repeated name keeps its last value ("a=1&a=2" gives "2"), and
// a name without a value is kept as empty.
MHD_Result collectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* query = static_cast<std::map<std::string, std::string>*>(cls);
  // MHD_NO ends the walk, so arguments after the sixteenth distinct name are dropped and the
  // request goes on without them.
  if (query->size() >= static_cast<size_t>(kQueryArguments)) return MHD_NO;
  (*query)[key != nullptr ? key : ""] = value != nullptr ? value : "";
  return MHD_YES;
}

// A missing header and an empty one look the same to the callers.
std::string header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value != nullptr ? value : "";
}

// No address is logged: the board keeps them only in memory, for rate limits.
void logRequest(const Exchange& exchange, int status, uint64_t bytes) {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exchange.began)
          .count();
  char figures[96];
  std::snprintf(figures, sizeof figures, " %d %llu bytes %.2f ms", status,
                static_cast<unsigned long long>(bytes), ms);
  // Method and path are the client's text; cutting them bounds the length of the line.
  logInfo(exchange.request.method.substr(0, 16) + " " + exchange.request.path.substr(0, 300) +
          figures);
}

// The headers of every answer are added as it is queued (libraryAnswers.cpp).
void addHeaders(MHD_Response* response,
                const std::vector<std::pair<std::string, std::string>>& headers) {
  for (const auto& [name, value] : headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
}

// Takes the reply over, its open file included: once the response is made the library closes the
// descriptor, and if making it fails it is closed here.
MHD_Result send(MHD_Connection* connection, Exchange& exchange, HttpResponse reply) {
  Shared& shared = exchange.shared;
  // Set before anything can fail, so that answer ignores further pieces of the body and does not
  // queue a second response.
  exchange.answered = true;
  if (reply.status < 100 || reply.status > 599) reply.status = 500;
  // The buffer must be copied, since reply is gone when this function returns and the library may
  // still be sending.
  MHD_Response* response =
      reply.file >= 0
          ? MHD_create_response_from_fd64(reply.fileSize, reply.file)
          : MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                            MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) {
    if (reply.file >= 0) close(reply.file);
    return MHD_NO;
  }
  MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
  addHeaders(response, reply.headers);
  shared.deadlines.watch(exchange.socket, std::chrono::seconds(shared.settings.answerSeconds));
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
  // Drops only our own reference; a queued response lives on until the library has sent it.
  MHD_destroy_response(response);
  if (shared.settings.logRequests)
    logRequest(exchange, reply.status, reply.file >= 0 ? reply.fileSize : reply.body.size());
  // Runs on the daemon's thread that serves the request, so with several threads calls may
  // overlap.
  if (shared.settings.answered) shared.settings.answered(reply);
  return queued;
}

// The HTTP layer's own refusals close the connection: the rest of the body
// is not read.
MHD_Result refuse(MHD_Connection* connection, Exchange& exchange, BoardError error) {
  HttpResponse reply =
      errorResponse(error == BoardError::Busy ? problemOf(error, "", 5) : problemOf(error));
  // On a connection kept open, the unread body would stand where the next request's head is
  // expected.
  reply.headers.emplace_back("Connection", "close");
  return send(connection, exchange, std::move(reply));
}

// The head has come: what the request is, and room for its body.
MHD_Result begin(MHD_Connection* connection, Exchange* exchange, const char* url,
                 const char* method) {
  Shared& shared = exchange->shared;
  HttpRequest& request = exchange->request;
  request.method = method;
  request.path = url;
  request.contentType = header(connection, "Content-Type");
  request.ifNoneMatch = header(connection, "If-None-Match");
  request.ifModifiedSince = header(connection, "If-Modified-Since");
  request.acceptEncoding = header(connection, "Accept-Encoding");
  // Settled before the budget is asked, because bytes are taken and given back under this address.
  request.address = shared.settings.addressHeader.empty()
                        ? peerAddress(connection)
                        : header(connection, shared.settings.addressHeader.c_str());
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectArgument, &request.query);
  shared.deadlines.watch(exchange->socket, std::chrono::seconds(shared.settings.bodySeconds));
  const std::string length = header(connection, "Content-Length");
  // A body of no declared length reserves nothing here; takeBody reserves for it piece by piece.
  if (length.empty()) return MHD_YES;
  // Refused before a byte of it is read.
  const unsigned long long declared = std::strtoull(length.c_str(), nullptr, 10);
  // A length equal to the cap passes. One too large for the type becomes the largest value in
  // strtoull, so it ends up here as well.
  if (declared > shared.settings.bodyCap)
    return refuse(connection, *exchange, BoardError::BodyTooLarge);
  const auto bytes = static_cast<size_t>(declared);
  if (!exchange->shared.budget.take(request.address, bytes))
    return refuse(connection, *exchange, BoardError::Busy);
  // Noted only after the take succeeded; otherwise the destructor would give back bytes that were
  // never taken.
  exchange->reserved = bytes;
  request.body.reserve(bytes);
  return MHD_YES;
}

// A piece of the body: kept while it fits what was declared (or, for a body
// of no declared length, while the budget has room), else only counted.
void takeBody(Exchange* exchange, const char* upload, size_t size) {
  // Once refused, later pieces are dropped; the refusal itself is sent when answer is called with
  // no data left.
  if (exchange->refusal) return;
  std::string& body = exchange->request.body;
  if (body.size() + size > exchange->shared.settings.bodyCap) {
    exchange->refusal = BoardError::BodyTooLarge;
  } else if (body.size() + size > exchange->reserved) {
    // Only the shortfall is taken: with 1000 reserved, 900 held and a piece of 300, more is 200
    // and reserved becomes 1200.
    const size_t more = body.size() + size - exchange->reserved;
    if (exchange->shared.budget.take(exchange->request.address, more)) {
      exchange->reserved += more;
    } else {
      exchange->refusal = BoardError::Busy;
    }
  }
  if (exchange->refusal) {
    // The memory goes now, while reserved stays as it is until the Exchange is deleted.
    body.clear();
    body.shrink_to_fit();
    return;
  }
  body.append(upload, size);
}

// The library's entry point for a request; *context is null on the first call and carries the
// Exchange through the later ones.
MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* upload, size_t* uploadSize, void** context) {
  auto& shared = *static_cast<Shared*>(cls);
  auto* exchange = static_cast<Exchange*>(*context);
  if (exchange == nullptr) {
    exchange = new Exchange(shared, socketOf(connection));
    *context = exchange;
    return begin(connection, exchange, url, method);
  }
  // Setting the size to 0 tells the library that the whole piece was consumed, which is needed
  // even when it is thrown away.
  if (*uploadSize > 0) {
    if (!exchange->answered) takeBody(exchange, upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  // begin may already have refused the request, and a request gets one response.
  if (exchange->answered) return MHD_YES;
  if (exchange->refusal) return refuse(connection, *exchange, *exchange->refusal);
  // The body is complete, so its deadline no longer applies while the handler runs; send sets the
  // one for the answer.
  shared.deadlines.watch(exchange->socket, std::chrono::seconds(0));
  return send(connection, *exchange, shared.handler(exchange->request));
}

// Runs when a request ends, whether answered or broken off, and is the one place where its
// Exchange is deleted.
void finished(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
  auto* exchange = static_cast<Exchange*>(*context);
  if (exchange != nullptr) {
    // The next request's head is due within its time of this answer.
    auto& shared = *static_cast<Shared*>(cls);
    // Must come before the delete, as it reads the socket from the Exchange.
    shared.deadlines.watch(exchange->socket, std::chrono::seconds(shared.settings.headSeconds));
  }
  delete exchange;
  *context = nullptr;
}

void connectionChanged(void* cls, MHD_Connection* connection, void**,
                       MHD_ConnectionNotificationCode code) {
  auto& shared = *static_cast<Shared*>(cls);
  const int socket = socketOf(connection);
  if (socket < 0) return;
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    shared.deadlines.watch(socket, std::chrono::seconds(shared.settings.headSeconds));
  } else {
    // The system reuses descriptor numbers, so a deadline left behind would fall on a later
    // connection.
    shared.deadlines.forget(socket);
  }
}

// The library's own messages (a client that hung up, ...) as lines of our log.
void libraryMessage(void*, const char* format, va_list arguments) {
  // Longer messages are cut to 511 characters.
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  logWarning(std::string("http: ") + text);
}

// Takes the address with or without brackets: "[::1]" and "::1" are the same.
bool parseIpv6(const std::string& host, sockaddr_in6* address) {
  std::string bare = host;
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']')
    bare = bare.substr(1, bare.size() - 2);
  return inet_pton(AF_INET6, bare.c_str(), &address->sin6_addr) == 1;
}

}  // namespace

// The daemon's threads use shared_, so they must have ended before the members are destroyed.
HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(const HttpSettings& settings, HttpHandler handler, std::string* error) {
  // The callbacks get this object's plain address, so it must not be replaced while a daemon runs.
  shared_ = std::make_unique<Shared>(settings, std::move(handler));
  if (!settings.headers.empty()) setHeadersOfEveryAnswer(settings.headers);
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  const bool isV4 = inet_pton(AF_INET, settings.host.c_str(), &v4.sin_addr) == 1;
  if (!isV4 && !parseIpv6(settings.host, &v6)) {
    *error = "cannot listen on " + settings.host + ": not an IPv4 or IPv6 address";
    return false;
  }
  // Behind a proxy every connection is the proxy's: no limit per peer then.
  const unsigned perPeer = settings.addressHeader.empty() ? settings.perAddress : 0;
  // Started before the daemon, since a connection may be accepted, and its deadline set, before
  // MHD_start_daemon returns.
  shared_->deadlines.start();
  // Any failure to start moves on to the next port, not only a port in use: with port 8177 and
  // tryPorts 3 it tries 8177, 8178 and 8179. Port 0 leaves the choice to the system.
  for (int attempt = 0; attempt < settings.tryPorts && daemon_ == nullptr; ++attempt) {
    const uint16_t port = static_cast<uint16_t>(settings.port == 0 ? 0 : settings.port + attempt);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    const sockaddr* address =
        isV4 ? reinterpret_cast<const sockaddr*>(&v4) : reinterpret_cast<const sockaddr*>(&v6);
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    if (!isV4) flags |= MHD_USE_IPv6;
    // The options are variadic, so each value must have the very type its option reads: hence
    // 1024u and the cast to size_t. The logger comes first so that messages about later options
    // reach it. The socket address overrides the port argument, which is why the loop writes the
    // port into it on each attempt.
    daemon_ = MHD_start_daemon(
        flags, port, nullptr, nullptr, answer, shared_.get(), MHD_OPTION_EXTERNAL_LOGGER,
        libraryMessage, nullptr, MHD_OPTION_SOCK_ADDR, address, MHD_OPTION_THREAD_POOL_SIZE,
        settings.threads, MHD_OPTION_CONNECTION_LIMIT, settings.connections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, perPeer, MHD_OPTION_CONNECTION_TIMEOUT,
        settings.timeoutSeconds, MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024),
        MHD_OPTION_NOTIFY_COMPLETED, finished, shared_.get(), MHD_OPTION_NOTIFY_CONNECTION,
        connectionChanged, shared_.get(), MHD_OPTION_END);
  }
  if (daemon_ == nullptr) {
    // Stopped by hand, because stop() returns at once when there is no daemon.
    shared_->deadlines.stop();
    *error =
        "cannot listen on " + settings.host + " port " + std::to_string(settings.port) +
        (settings.tryPorts > 1 ? " or the " + std::to_string(settings.tryPorts - 1) + " after it"
                               : "");
    return false;
  }
  // Asked back from the daemon, as with port 0 only the system knows which one was bound.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info != nullptr ? info->port : settings.port;
  return true;
}

// May be called again without effect. The daemon goes first, because its threads still set
// deadlines until they have ended. shared_ is kept, so the figures in bodyBytesHeld and
// connectionsCut can still be read afterwards.
void HttpServer::stop() {
  if (daemon_ == nullptr) return;
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  shared_->deadlines.stop();
}
