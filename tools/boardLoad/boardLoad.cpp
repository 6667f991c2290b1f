// zelbydog-board-load: sends runs to a world board as many players would,
// concurrently, each connection kept alive, and times them to their verdicts.
//
//   zelbydog-board-load --url http://127.0.0.1:8177 --recording FILE --runs N
//                       [--connections C] [--game F] [--seconds S]
//
// Each run takes a ticket of its own (the board must deal the recording's seed:
// --ticket-seeds, and take runs at once: --real-time-scale 0, no per-address
// limits) and is made a recording of its own by a comment. Prints one line of
// figures: runs sent, accepted, other verdicts, the seconds from the first send
// to the last verdict, verified runs per second, and the send-to-verdict
// median and 99th percentile (a verdict is timed when it is seen: each
// connection asks after its runs one after another once it has sent its share).
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Settings {
  std::string host = "127.0.0.1";
  std::string port = "8177";
  std::string recording;
  int runs = 100;
  int connections = 16;
  std::optional<int> game;
  int seconds = 600;  // the whole load gives up after this
};

// One keep-alive HTTP/1.1 connection; it reconnects when the board closed it.
class Connection {
 public:
  // On loopback each connection comes from an address of its own
  // (127.0.0.10 and on), as players do: the board shares its queue by address.
  Connection(const Settings& settings, int index) : settings_(settings), index_(index) {}
  ~Connection() { drop(); }

  // The status (0: no answer) and the body.
  int request(const std::string& method, const std::string& path, const std::string& body,
              std::string* reply) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (fd_ < 0 && !connect()) return 0;
      std::string text = method + " " + path + " HTTP/1.1\r\nHost: " + settings_.host +
                         "\r\nConnection: keep-alive\r\n";
      if (!body.empty() || method == "POST") {
        text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
      }
      text += "\r\n" + body;
      int status = 0;
      if (sendAll(text) && (status = readReply(reply)) > 0) return status;
      drop();  // the board closed an idle connection: once more on a new one
    }
    return 0;
  }

 private:
  bool connect() {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(settings_.host.c_str(), settings_.port.c_str(), &hints, &found) != 0)
      return false;
    for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
      fd_ = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (fd_ >= 0 && (!bindSource(a) || ::connect(fd_, a->ai_addr, a->ai_addrlen) != 0)) drop();
    }
    freeaddrinfo(found);
    if (fd_ < 0) return false;
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    buffer_.clear();
    return true;
  }

  bool bindSource(const addrinfo* a) {
    if (a->ai_family != AF_INET) return true;
    const auto* to = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if ((ntohl(to->sin_addr.s_addr) >> 24) != 127) return true;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl((127u << 24) | static_cast<uint32_t>(10 + index_ % 240));
    return bind(fd_, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0;
  }

  void drop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  bool sendAll(const std::string& text) {
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool fill() {
    char chunk[65536];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }

  int readReply(std::string* body) {
    size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!fill()) return 0;
    }
    const std::string head = buffer_.substr(0, end);
    buffer_.erase(0, end + 4);
    int status = 0;
    if (std::sscanf(head.c_str(), "HTTP/1.%*d %d", &status) != 1) return 0;
    size_t length = 0;
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    const size_t at = lower.find("\r\ncontent-length:");
    if (at != std::string::npos) length = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
    while (buffer_.size() < length) {
      if (!fill()) return 0;
    }
    *body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    if (lower.find("\r\nconnection: close") != std::string::npos) drop();
    return status;
  }

  const Settings& settings_;
  int index_;
  int fd_ = -1;
  std::string buffer_;
};

struct Run {
  int64_t id = 0;
  Clock::time_point sent;
  Clock::time_point decided;
  std::string status;
};

// Sends its share of the runs, then waits for each one's verdict.
void player(const Settings& settings, int index, const std::string& recording,
            std::atomic<int>* next, std::vector<Run>* runs, const Clock::time_point giveUp) {
  Connection connection(settings, index);
  std::vector<size_t> mine;
  std::string reply;
  for (int n; (n = (*next)++) < settings.runs;) {
    Run& run = (*runs)[static_cast<size_t>(n)];
    if (connection.request("POST", "/api/v1/tickets", "{}", &reply) != 200) continue;
    json body{{"ticket", json::parse(reply, nullptr, false).value("ticket", "")},
              {"name", "Load"},
              {"recording", recording + "# load " + std::to_string(n) + "\n"}};
    if (settings.game) body["game"] = *settings.game;
    run.sent = Clock::now();
    if (connection.request("POST", "/api/v1/runs", body.dump(), &reply) != 202) continue;
    run.id = json::parse(reply, nullptr, false).value("id", int64_t{0});
    mine.push_back(static_cast<size_t>(n));
  }
  // In the order sent, which is about the order the board replays them: each
  // run is asked after every 10 ms until its verdict, so that the load's own
  // questions stay few beside the runs.
  for (const size_t n : mine) {
    Run& run = (*runs)[n];
    while (Clock::now() < giveUp) {
      std::string status;
      if (connection.request("GET", "/api/v1/runs/" + std::to_string(run.id), "", &reply) == 200)
        status = json::parse(reply, nullptr, false).value("status", "");
      if (!status.empty() && status != "pending") {
        run.status = status;
        run.decided = Clock::now();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

bool parseArguments(int argc, char** argv, Settings* s) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--url") {
      const size_t from = value.find("://");
      std::string rest = from == std::string::npos ? value : value.substr(from + 3);
      rest = rest.substr(0, rest.find('/'));
      const size_t colon = rest.rfind(':');
      s->host = rest.substr(0, colon);
      if (colon != std::string::npos) s->port = rest.substr(colon + 1);
    } else if (name == "--recording") {
      s->recording = value;
    } else if (name == "--runs") {
      s->runs = std::atoi(value.c_str());
    } else if (name == "--connections") {
      s->connections = std::atoi(value.c_str());
    } else if (name == "--game") {
      s->game = std::atoi(value.c_str());
    } else if (name == "--seconds") {
      s->seconds = std::atoi(value.c_str());
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !s->recording.empty() && s->runs > 0 && s->connections > 0 &&
         s->seconds > 0;
}

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parseArguments(argc, argv, &settings)) {
    std::fprintf(stderr,
                 "usage: zelbydog-board-load --url http://HOST:PORT --recording FILE --runs N\n"
                 "                           [--connections C] [--game F] [--seconds S]\n");
    return 2;
  }
  std::ifstream in(settings.recording, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "zelbydog-board-load: cannot read %s\n", settings.recording.c_str());
    return 2;
  }
  std::vector<Run> runs(static_cast<size_t>(settings.runs));
  std::atomic<int> next{0};
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(settings.seconds);
  std::vector<std::thread> players;
  for (int c = 0; c < settings.connections; ++c)
    players.emplace_back(player, std::cref(settings), c, text.str(), &next, &runs, giveUp);
  for (std::thread& t : players) t.join();

  int accepted = 0, other = 0, lost = 0;
  Clock::time_point first = Clock::time_point::max(), last = Clock::time_point::min();
  std::vector<double> waits;
  for (const Run& run : runs) {
    if (run.status.empty()) {
      ++lost;
      continue;
    }
    (run.status == "accepted" ? accepted : other)++;
    first = std::min(first, run.sent);
    last = std::max(last, run.decided);
    waits.push_back(secondsBetween(run.sent, run.decided) * 1000);
  }
  std::sort(waits.begin(), waits.end());
  const double span = waits.empty() ? 0 : secondsBetween(first, last);
  const auto at = [&](double share) {
    return waits.empty()
               ? 0.0
               : waits[std::min(waits.size() - 1,
                                static_cast<size_t>(share * static_cast<double>(waits.size())))];
  };
  std::printf(
      "runs %d accepted %d other %d unanswered %d seconds %.3f runs-per-second %.2f "
      "median-ms %.0f p99-ms %.0f\n",
      settings.runs, accepted, other, lost, span, span > 0 ? (accepted + other) / span : 0.0,
      at(0.5), at(0.99));
  return lost == 0 && other == 0 ? 0 : 1;
}
