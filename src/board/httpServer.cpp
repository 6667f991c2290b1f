/*
 * Answers HTTP requests on libmicrohttpd's threads by collecting each one into an Exchange and
 * passing it to a single handler. The library calls answer repeatedly for one request: first with
 * the headers, then with pieces of the body, and last with no data, which is when the handler
 * runs. The Exchange travels between these calls in the request's context pointer, and finished
 * frees it. The threads share the settings and handler read-only through a pointer to shared_, so
 * these must be set before the daemon starts and outlive it, and the handler must cope with calls
 * from several threads at once.
 */
#include "board/httpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// The state of one request between calls of answer. began is set on creation, at the first call,
// so the logged time includes receiving the body.
struct Exchange {
  HttpRequest request;
  bool tooLarge = false;
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

// Also the list of statuses a handler may use: answer turns a status without a text here into 500,
// so a new one, say 201, needs a line first.
const char* statusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "";
  }
}

std::string peerAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info == nullptr || info->client_addr == nullptr) return "";
  // INET6_ADDRSTRLEN is room enough for either family; another family leaves the text empty.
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

MHD_Result collectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* query = static_cast<std::map<std::string, std::string>*>(cls);
  // MHD_NO ends the walk over the arguments, so later ones are dropped and the request still goes
  // on. The size counts distinct names: a repeated name overwrites its earlier value until the map
  // is full.
  if (query->size() >= static_cast<size_t>(kQueryArguments)) return MHD_NO;
  (*query)[key != nullptr ? key : ""] = value != nullptr ? value : "";
  return MHD_YES;
}

std::string header(MHD_Connection* connection, const char* name) {
  // A missing header and an empty one look the same to the caller.
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value != nullptr ? value : "";
}

// No address is logged: the board keeps them only in memory, for rate limits.
void logRequest(const Exchange& exchange, int status, uint64_t bytes) {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exchange.began)
          .count();
  char line[600];
  // The path is cut to 300 bytes to leave room for the numbers after it. snprintf returns the
  // length the whole line would have had, so a result of 700 is brought down to the 599 characters
  // that are in the buffer.
  const int n =
      std::snprintf(line, sizeof line, "zelbydog-board: %s %.300s %d %llu bytes %.2f ms\n",
                    exchange.request.method.c_str(), exchange.request.path.c_str(), status,
                    static_cast<unsigned long long>(bytes), ms);
  if (n > 0) {
    const size_t size =
        static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    // One write: lines of several threads never interleave.
    if (write(STDERR_FILENO, line, size) < 0) return;
  }
}

MHD_Result send(MHD_Connection* connection, const Exchange& exchange, const HttpResponse& reply,
                const HttpServer::Shared& shared) {
  // For a file, the response takes over the descriptor and closes it when it is freed. A body is
  // copied, because reply is gone by the time the library sends it.
  MHD_Response* response =
      reply.file >= 0
          ? MHD_create_response_from_fd64(reply.fileSize, reply.file)
          : MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                            MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
  for (const auto& [name, value] : reply.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
  // Drops only this function's reference; a queued response lives on until it has been sent.
  MHD_destroy_response(response);
  if (shared.settings.logRequests)
    logRequest(exchange, reply.status, reply.file >= 0 ? reply.fileSize : reply.body.size());
  return queued;
}

HttpResponse tooLarge() {
  HttpResponse reply;
  reply.status = 413;
  reply.body = R"({"error":"body-too-large","reason":"a request body may be at most 4 MiB"})";
  // The rest of the refused body may still be on its way, so the connection cannot be used for
  // another request.
  reply.headers.emplace_back("Connection", "close");
  return reply;
}

MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* upload, size_t* uploadSize, void** context) {
  const auto& shared = *static_cast<const HttpServer::Shared*>(cls);
  auto* exchange = static_cast<Exchange*>(*context);
  // A null context marks the first call, when the headers are known and no body has been handed
  // over. Returning MHD_YES without queueing a response asks for the body.
  if (exchange == nullptr) {
    exchange = new Exchange;
    *context = exchange;
    HttpRequest& request = exchange->request;
    request.method = method;
    request.path = url;
    request.contentType = header(connection, "Content-Type");
    request.ifNoneMatch = header(connection, "If-None-Match");
    // With a header configured, a request that lacks it gets an empty address; the peer's is not
    // used instead.
    request.address = shared.settings.addressHeader.empty()
                          ? peerAddress(connection)
                          : header(connection, shared.settings.addressHeader.c_str());
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectArgument, &request.query);
    // Catches only a declared length. A chunked body declares none and is measured piece by piece
    // below.
    const std::string length = header(connection, "Content-Length");
    // Refused before a byte of it is read.
    if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > shared.settings.bodyCap) {
      return send(connection, *exchange, tooLarge(), shared);
    }
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    // With a cap of 100, a body of 60 and a piece of 50 make 110, so the flag is set and the body
    // dropped. A next piece of 30 would fit the emptied body, but the flag keeps it out. The
    // pieces are still consumed, and the 413 goes out once the upload ends.
    if (exchange->request.body.size() + *uploadSize > shared.settings.bodyCap) {
      exchange->tooLarge = true;
      exchange->request.body.clear();
    } else if (!exchange->tooLarge) {
      exchange->request.body.append(upload, *uploadSize);
    }
    *uploadSize = 0;
    return MHD_YES;
  }
  if (exchange->tooLarge) return send(connection, *exchange, tooLarge(), shared);
  HttpResponse reply = shared.handler(exchange->request);
  if (reply.status < 100 || statusText(reply.status)[0] == '\0') reply.status = 500;
  return send(connection, *exchange, reply, shared);
}

void finished(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
  // The context is null if the request ended before answer was called, and deleting null does
  // nothing.
  delete static_cast<Exchange*>(*context);
  *context = nullptr;
}

bool parseIpv6(const std::string& host, sockaddr_in6* address) {
  // Accepts the bracketed form used in URLs as well: [::1] is read as ::1.
  std::string bare = host;
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']')
    bare = bare.substr(1, bare.size() - 2);
  return inet_pton(AF_INET6, bare.c_str(), &address->sin6_addr) == 1;
}

}  // namespace

// Members are destroyed after this body, so the threads have ended before shared_ goes.
HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(const HttpSettings& settings, HttpHandler handler, std::string* error) {
  shared_ = Shared{settings, std::move(handler)};
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  // IPv4 is tried first, and the outcome fixes the family for all attempts below.
  const bool isV4 = inet_pton(AF_INET, settings.host.c_str(), &v4.sin_addr) == 1;
  if (!isV4 && !parseIpv6(settings.host, &v6)) {
    *error = "cannot listen on " + settings.host + ": not an IPv4 or IPv6 address";
    return false;
  }
  // Stops at the first port that works: port 8177 with tryPorts 3 tries 8177, 8178 and 8179. Port
  // 0 stays 0 in each attempt, leaving the choice to the system.
  for (int attempt = 0; attempt < settings.tryPorts && daemon_ == nullptr; ++attempt) {
    const uint16_t port = static_cast<uint16_t>(settings.port == 0 ? 0 : settings.port + attempt);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    const sockaddr* address =
        isV4 ? reinterpret_cast<const sockaddr*>(&v4) : reinterpret_cast<const sockaddr*>(&v6);
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    // The flag has to agree with the family of the address passed below.
    if (!isV4) flags |= MHD_USE_IPv6;
    daemon_ = MHD_start_daemon(
        flags, port, nullptr, nullptr, answer, &shared_, MHD_OPTION_SOCK_ADDR, address,
        MHD_OPTION_THREAD_POOL_SIZE, settings.threads, MHD_OPTION_CONNECTION_LIMIT,
        settings.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT, settings.perAddress,
        MHD_OPTION_CONNECTION_TIMEOUT, settings.timeoutSeconds, MHD_OPTION_LISTEN_BACKLOG_SIZE,
        1024u, MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024),
        MHD_OPTION_NOTIFY_COMPLETED, finished, nullptr, MHD_OPTION_END);
  }
  if (daemon_ == nullptr) {
    *error =
        "cannot listen on " + settings.host + " port " + std::to_string(settings.port) +
        (settings.tryPorts > 1 ? " or the " + std::to_string(settings.tryPorts - 1) + " after it"
                               : "");
    return false;
  }
  // Asks for the port really bound, which for port 0 is known only now.
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info != nullptr ? info->port : settings.port;
  return true;
}

void HttpServer::stop() {
  // Makes a second call harmless, such as the destructor's after an explicit stop.
  if (daemon_ == nullptr) return;
  MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}
