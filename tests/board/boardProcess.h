// A real zelbydog-board for a test: started on 127.0.0.1 with a free port,
// its log in the test's scratch folder, stopped (or killed) by the test; and a
// small HTTP client to talk to it.
#pragma once

#include <sys/types.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct HttpReply {
  int status = 0;                              // 0: no answer
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  nlohmann::json json() const;
  // A header's value, "" when it is not there.
  std::string header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? "" : found->second;
  }
};

// A connection to the board on 127.0.0.1, from the loopback address `from`
// (127.0.0.N, so a test can be many clients) or the default one; -1 if refused.
int openConnection(int port, const std::string& from = "");
bool sendText(int fd, const std::string& text);
// Reads until the board closes the connection (20 s at most).
HttpReply readReply(int fd);
// True when the board has closed the connection (or reset it).
bool closedByPeer(int fd);

// One request on its own connection.
HttpReply httpRequest(int port, const std::string& method, const std::string& path,
                      const std::string& body = "", const std::vector<std::string>& headers = {});
// The same from the loopback address `from` ("": the default one).
HttpReply httpRequestFrom(const std::string& from, int port, const std::string& method,
                          const std::string& path, const std::string& body = "",
                          const std::vector<std::string>& headers = {});
HttpReply postJson(int port, const std::string& path, const nlohmann::json& body);

class BoardProcess {
 public:
  // Starts zelbydog-board with these options after its own --listen, game data
  // and headless ones; scratch holds its log and its replays' folders.
  BoardProcess(const std::string& scratch, const std::string& database,
               const std::vector<std::string>& options);
  ~BoardProcess();
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& logPath() const { return log_; }
  std::string log() const;
  // SIGTERM and the exit status (-1 for a signal or no exit within 30 s).
  int stop();
  void kill();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string log_;
};

// The first line of a board's log without a syslog priority ("<3>", "<4>",
// "<6>"): "" when every line has one.
std::string lineWithoutPriority(const std::string& log);

// A ticket, from POST /api/v1/tickets.
nlohmann::json takeTicket(int port);

// The lost game of tests/replays/gameOverNameEntry.txt (seed 31) as the page
// records a session: version, rules, seed, keys, frames.
std::string lostGameRecording();
// The lost game, made a distinct recording by a comment.
std::string copyNumbered(int n);
// A copy whose replay takes half a second or so: the table is shown for many frames after.
std::string slowCopyNumbered(int n);
// The recording with its seed line made `seed`.
std::string withSeed(const std::string& recording, uint32_t seed);

// What zelbydog-headless --games says the recording came to.
nlohmann::json headlessGames(const std::string& recording);
// The best score of those games that ended out of energy, or -1.
int bestScore(const nlohmann::json& games);

// Polls the run until it is no longer pending (at most `seconds`). Keep the
// answer in a json that is not const: a rejected run has no score, and a
// const json's [] on a missing name aborts the whole suite, not the test.
nlohmann::json waitForVerdict(int port, int64_t id, int seconds = 30);
