/*
 * Runs the board as a child process and talks to it over loopback. BoardProcess forks it on a port
 * the kernel picks, learns that port from its standard output and sends its standard error to a
 * log file; stop() and kill() end the child and reap it. The request helpers share one path:
 * connect, send, read until the connection closes, parse. A failed connection yields an empty
 * reply rather than an exception, so callers check the status. Other helpers derive recordings
 * from one script and poll the API for verdicts.
 */
#include "board/boardProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "support/headlessRun.h"

namespace {

// send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
// into an error here instead of a SIGPIPE that would end the test program.
bool sendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Text without a complete head, or not beginning as HTTP, gives a default reply.
HttpReply parseReply(const std::string& raw) {
  HttpReply reply;
  const size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos || raw.compare(0, 5, "HTTP/") != 0) return reply;
  std::istringstream head(raw.substr(0, end));
  std::string line;
  std::getline(head, line);
  // In "HTTP/1.1 202 Accepted" the number starts after the first space, and atoi stops at the next
  // one: 202.
  reply.status = std::atoi(line.c_str() + line.find(' ') + 1);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    // Header names are case-insensitive, so they are stored in lower case and must be looked up
    // that way. The cast matters because tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  reply.body = raw.substr(end + 4);
  return reply;
}

}  // namespace

// A body that is not JSON gives a discarded value instead of throwing; waitForVerdict relies on
// this when the board does not answer.
nlohmann::json HttpReply::json() const { return nlohmann::json::parse(body, nullptr, false); }

// A non-empty address becomes the connection's source, so that one test can appear as several
// clients. The caller owns the returned descriptor; -1 means failure.
int openConnection(int port, const std::string& from) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A silent board makes a send or receive fail after 20 seconds instead of blocking for ever.
  const timeval patience{20, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  if (!from.empty()) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
      close(fd);
      return -1;
    }
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool sendText(int fd, const std::string& text) { return sendAll(fd, text); }

// Reads until the peer closes, so the request must have asked for that or the board must close by
// itself. An error or the timeout also ends it, with whatever has arrived.
HttpReply readReply(int fd) {
  std::string raw;
  char buffer[65536];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
    raw.append(buffer, static_cast<size_t>(n));
  return parseReply(raw);
}

// Looks without waiting. Nothing to read means the connection is still open; readable with no byte
// means it was closed. Peeking leaves a real byte in place for readReply.
bool closedByPeer(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return false;
  char byte;
  return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

HttpReply httpRequest(int port, const std::string& method, const std::string& path,
                      const std::string& body, const std::vector<std::string>& headers) {
  return httpRequestFrom("", port, method, path, body, headers);
}

HttpReply httpRequestFrom(const std::string& from, int port, const std::string& method,
                          const std::string& path, const std::string& body,
                          const std::vector<std::string>& headers) {
  const int fd = openConnection(port, from);
  if (fd < 0) return HttpReply{};
  std::string request =
      method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  // A length passed by the caller replaces the computed one, which lets a test announce a size
  // that differs from the body. The match is case-sensitive.
  bool length = false;
  for (const std::string& h : headers) {
    request += h + "\r\n";
    length = length || h.rfind("Content-Length:", 0) == 0;
  }
  if (!length && (method == "POST" || !body.empty()))
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  sendAll(fd, request);  // a refusal may close the connection before the body is in
  HttpReply reply = readReply(fd);
  close(fd);
  return reply;
}

HttpReply postJson(int port, const std::string& path, const nlohmann::json& body) {
  return httpRequest(port, "POST", path, body.dump(), {"Content-Type: application/json"});
}

BoardProcess::BoardProcess(const std::string& scratch, const std::string& database,
                           const std::vector<std::string>& options) {
  // Numbers the logs, so that boards sharing a scratch folder do not write into one file.
  static int instances = 0;
  log_ = scratch + "/board" + std::to_string(++instances) + ".log";
  std::vector<std::string> words{ZD_BOARD_EXE,    "--listen",    "127.0.0.1:0",
                                 "--database",    database,      "--headless",
                                 ZD_HEADLESS_EXE, "--game-data", scratch + "/data"};
  words.insert(words.end(), options.begin(), options.end());
  int out[2];
  // Both ends close on exec, but the copy made by dup2 does not inherit the flag, so the board
  // keeps its standard output.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    const int err = open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(err, 2);
    // Its replays' folders go in the scratch folder, so a killed board leaves nothing behind.
    setenv("TMPDIR", scratch.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffered output that the
    // child copied from the test program.
    _exit(127);
  }
  // While the parent held this end, a board that died early would never show as end of file below.
  close(out[1]);
  std::string line;
  pollfd wait{out[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    // Short waits let the loop check its deadline even when the board prints nothing.
    if (poll(&wait, 1, 200) <= 0) continue;
    char c[256];
    const ssize_t n = read(out[0], c, sizeof c);
    if (n <= 0) break;
    line.append(c, static_cast<size_t>(n));
  }
  close(out[0]);
  std::smatch match;
  if (std::regex_search(line, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/")))
    port_ = std::stoi(match[1]);
}

BoardProcess::~BoardProcess() {
  if (pid_ > 0) stop();
}

std::string BoardProcess::log() const { return readText(log_); }

// Asks the board to end and allows it 30 seconds. Returns its exit status, or -1 if there is no
// board, a signal ended it or it had to be killed.
int BoardProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Once reaped, the number may be given to another process, so it must not be signalled again.
  // The log's path stays, and log() still works.
  pid_ = -1;
  port_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SIGKILL cannot be caught, so the board gets no chance to tidy up. Waiting ensures it is gone
// before a test starts another on the same database.
void BoardProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  port_ = 0;
}

std::string lineWithoutPriority(const std::string& log) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("<3>", 0) != 0 && line.rfind("<4>", 0) != 0 && line.rfind("<6>", 0) != 0)
      return line;
  }
  return "";
}

nlohmann::json takeTicket(int port) {
  return postJson(port, "/api/v1/tickets", nlohmann::json::object()).json();
}

std::string lostGameRecording() {
  const std::string script =
      readText(std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt");
  return "version 2\nrules 1\n" + script + "frames 940\n";
}

// The added line makes each copy's text different while the game stays the same.
std::string copyNumbered(int n) {
  return lostGameRecording() + "# copy " + std::to_string(n) + "\n";
}

// About sixteen times as many frames, so that a test can catch a board in the middle of the
// replay.
std::string slowCopyNumbered(int n) {
  return std::regex_replace(copyNumbered(n), std::regex("frames 940"), "frames 15000");
}

// The pattern needs a line break on both sides; a recording without such a line comes back
// unchanged.
std::string withSeed(const std::string& recording, uint32_t seed) {
  return std::regex_replace(recording, std::regex("\nseed [0-9]+\n"),
                            "\nseed " + std::to_string(seed) + "\n");
}

nlohmann::json headlessGames(const std::string& recording) {
  ScratchFolder scratch;
  writeText(scratch.file("run.txt"), recording);
  const RunResult run = runHeadless({"--input", scratch.file("run.txt"), "--games", "-"});
  return nlohmann::json::parse(run.output, nullptr, false);
}

// Gives -1 when no game has a whole-number score, which sets that apart from a best score of 0.
int bestScore(const nlohmann::json& games) {
  int best = -1;
  for (const nlohmann::json& g : games["games"]) {
    if (g["score"].is_number_integer() && g["score"].get<int>() > best)
      best = g["score"].get<int>();
  }
  return best;
}

// Asks at least once, even with no time allowed. An unreadable reply counts as not yet, but an
// object without a status, such as an error, returns at once. After the deadline the last reply
// comes back, perhaps still pending, so callers must check it.
nlohmann::json waitForVerdict(int port, int64_t id, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  nlohmann::json status;
  do {
    status = httpRequest(port, "GET", "/api/v1/runs/" + std::to_string(id)).json();
    if (status.is_object() && status.value("status", "") != "pending") return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  } while (std::chrono::steady_clock::now() < deadline);
  return status;
}
