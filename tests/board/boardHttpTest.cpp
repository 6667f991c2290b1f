// The board's HTTP layer from outside: every answer with the documented
// headers and its own status, client text kept out of the log's structure,
// and slow or large bodies bounded in time and memory.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "board/boardFixture.h"
#include "board/submission.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

const char* const kJson = "Content-Type: application/json";

// Shared by the tests here so that refusals are held to the same headers as pages; `what` names
// the case on failure.
void expectIsolationHeaders(const HttpReply& reply, const std::string& what) {
  EXPECT_EQ("same-origin", reply.header("cross-origin-opener-policy")) << what;
  EXPECT_EQ("require-corp", reply.header("cross-origin-embedder-policy")) << what;
  EXPECT_EQ("same-origin", reply.header("cross-origin-resource-policy")) << what;
  EXPECT_EQ("nosniff", reply.header("x-content-type-options")) << what;
}

class BoardHttp : public BoardTest {};

// Each status goes out as itself (409 once went out as 500), with the
// isolation headers, the HTTP layer's own refusals among them.
TEST_P(BoardHttp, EveryAnswerHasItsStatusAndTheDocumentedHeaders) {
  fs::create_directories(fs::path(scratch.path()) / "web");
  writeText(scratch.file("web/index.html"), "page");
  auto board = startBoard({"--web", scratch.file("web"), "--real-time-scale", "0"});
  ASSERT_TRUE(board->running()) << board->log();
  const std::string ticket = takeTicket(board->port())["ticket"];
  const std::string recording = lostGameRecording();
  // Another recording stored under this one's digest.
  sql("INSERT INTO runs (id, digest, ticket, name, recording, sent, state, rules, frames) VALUES "
      "(77, '" +
      recordingDigest(recording) + "', '" + ticket + "', 'Bo', 'other', 1, 'pending', 1, 10)");
  // The planted row has this recording's digest but the text 'other', so the board must compare
  // the recordings and not take an equal digest for a resend.
  const std::string clash =
      json{{"ticket", ticket}, {"name", "Rex"}, {"recording", recording}}.dump();
  const std::string etag = httpRequest(board->port(), "GET", "/").header("etag");
  // An empty error means the body is not looked at, as for the 404 of a missing file; an empty
  // allow means no Allow header is expected. The body past the cap is merely announced: 4194305 is
  // 4 MiB plus one byte, and the body given is empty, so the refusal must come from the header.
  const struct {
    const char* what;
    const char* method;
    const char* path;
    std::string body;
    std::vector<std::string> headers;
    int status;
    const char* error;
    const char* allow;
  } cases[] = {
      {"a file", "GET", "/", "", {}, 200, "", ""},
      {"a file the client holds", "GET", "/", "", {"If-None-Match: " + etag}, 304, "", ""},
      {"no file", "GET", "/nothing", "", {}, 404, "", ""},
      {"a file posted to", "POST", "/index.html", "x", {}, 405, "method", "GET, HEAD"},
      {"the service", "GET", "/api/v1/", "", {}, 200, "", ""},
      {"its boards", "GET", "/api/v1/board", "", {}, 200, "", ""},
      {"an unknown run", "GET", "/api/v1/runs/1", "", {}, 404, "unknown-run", ""},
      {"no such API path", "POST", "/api/v1/scores", "x", {}, 404, "not-found", ""},
      {"runs deleted", "DELETE", "/api/v1/runs", "", {}, 405, "method", "POST"},
      {"the board posted to", "POST", "/api/v1/board", "x", {}, 405, "method", "GET, HEAD"},
      {"a clash of digests", "POST", "/api/v1/runs", clash, {kJson}, 409, "recording-clash", ""},
      {"a body past the cap",
       "POST",
       "/api/v1/runs",
       "",
       {kJson, "Content-Length: 4194305"},
       413,
       "body-too-large",
       ""},
      {"a run in upper case",
       "POST",
       "/api/v1/runs",
       "[]",
       {"Content-Type: Application/JSON; Charset=UTF-8"},
       400,
       "bad-json",
       ""},
      {"a run of another type",
       "POST",
       "/api/v1/runs",
       "[]",
       {"Content-Type: application/jsonx"},
       415,
       "not-json",
       ""},
  };
  for (const auto& c : cases) {
    const HttpReply reply = httpRequest(board->port(), c.method, c.path, c.body, c.headers);
    EXPECT_EQ(c.status, reply.status) << c.what << ": " << reply.body;
    expectIsolationHeaders(reply, c.what);
    if (*c.error != '\0') {
      EXPECT_EQ(c.error, reply.json().value("error", "")) << c.what;
      EXPECT_FALSE(reply.json().value("reason", "").empty()) << c.what;
      EXPECT_EQ("no-store", reply.header("cache-control")) << c.what;
    }
    EXPECT_EQ(c.allow, reply.header("allow")) << c.what;
  }
  // Requests the HTTP library refuses itself, before the board sees them.
  const struct {
    const char* what;
    // Written byte for byte to a bare connection, as the fault lies in the request line, the
    // header lines or their size.
    std::string request;
    int status;
  } raw[] = {{"a version it does not speak", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", 505},
             {"a head past its memory",
              "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", 431},
             {"a length that is no number",
              "POST /api/v1/runs HTTP/1.1\r\nHost: x\r\nContent-Length: many\r\n\r\n", 400},
             {"a line that is no header", "GET / HTTP/1.1\r\nHost: x\r\nno colon\r\n\r\n", 400}};
  for (const auto& r : raw) {
    const int fd = openConnection(board->port());
    sendText(fd, r.request);
    const HttpReply reply = readReply(fd);
    close(fd);
    EXPECT_EQ(r.status, reply.status) << r.what;
    expectIsolationHeaders(reply, r.what);
  }
}

// A path that decodes to a line break cannot forge a line of the log.
TEST_P(BoardHttp, ClientTextIsEscapedInTheLog) {
  auto board = startBoard({});
  ASSERT_TRUE(board->running()) << board->log();
  // %0a decodes to a line break and %20 to a space; written out raw, the rest would stand in the
  // log as a line of the board's own, reporting a verified run.
  const char* forged =
      "/x%0azelbydog-board:%20verified%20run%201%20in%205%20ms:%20accepted,%20score%2099999";
  EXPECT_EQ(404, httpRequest(board->port(), "GET", forged).status);
  ASSERT_EQ(0, board->stop());
  const std::string log = board->log();
  EXPECT_EQ(std::string::npos, log.find("\nzelbydog-board: verified")) << log;
  // The break must appear as the four characters \x0a, with the path going on in the same line.
  EXPECT_NE(std::string::npos, log.find("/x\\x0azelbydog-board: verified")) << log;
  EXPECT_EQ("", lineWithoutPriority(log)) << "one event a line, each with its syslog priority";
}

// Bodies held while they trickle in count against one budget, a quarter of
// it at most per address; past it the answer is 503 with Retry-After, and
// the board goes on.
TEST_P(BoardHttp, BodiesHeldInMemoryHaveOneBudget) {
  auto board = startBoard({"--body-budget-mib", "16"});
  ASSERT_TRUE(board->running()) << board->log();
  // Opens a request from the given local address, announces `length` bytes and sends 1000 spaces
  // of them. A longer length leaves the body unfinished, and the board holding it, until the
  // caller sends the rest or closes the descriptor.
  const auto startBody = [&](const std::string& from, size_t length) {
    const int fd = openConnection(board->port(), from);
    EXPECT_GE(fd, 0) << from;
    sendText(fd,
             "POST /api/v1/runs HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
             "Content-Type: application/json\r\n"
             "Content-Length: " +
                 std::to_string(length) + "\r\n\r\n" + std::string(1000, ' '));
    return fd;
  };
  // 1000 spaces and "[]" make exactly the 1002 bytes announced. The finished body is JSON but no
  // run, so 400 means it was let in and read, while 503 means there was no room for it.
  const auto smallRun = [&](const std::string& from) {
    const int fd = startBody(from, 1002);
    sendText(fd, "[]");
    HttpReply reply = readReply(fd);
    close(fd);
    return reply;
  };
  // 4 MiB, the largest body taken and also a quarter of the 16 MiB budget. Just 1000 bytes of it
  // are sent, so the refusals below rest on the announced length being counted, not the bytes
  // received.
  const size_t most = 4 << 20;
  std::vector<int> held{startBody("127.0.0.2", most)};
  // Gives the board time to read the head; the small run could otherwise be counted first.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  HttpReply refused = smallRun("127.0.0.2");
  EXPECT_EQ(503, refused.status) << "the address holds its quarter: " << refused.body;
  EXPECT_EQ("busy", refused.json().value("error", ""));
  EXPECT_FALSE(refused.header("retry-after").empty());
  expectIsolationHeaders(refused, "busy");
  EXPECT_EQ(400, smallRun("127.0.0.3").status) << "other addresses go on";
  // With the one already held this makes 4 x 4 = 16 MiB. The next client's address holds nothing,
  // so its refusal comes from the whole budget and not from its own share.
  for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5"})
    held.push_back(startBody(from, most));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(503, smallRun("127.0.0.6").status) << "the whole budget is held";
  for (int fd : held) close(fd);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(400, smallRun("127.0.0.6").status) << "given back when the clients left";
  EXPECT_EQ(200, httpRequest(board->port(), "GET", "/api/v1/").status);
}

// A head or a body that trickles in a byte at a time is cut at its deadline,
// while fresh clients are answered at once.
TEST_P(BoardHttp, SlowHeadsAndBodiesAreCutAtTheirDeadlines) {
  auto board = startBoard({"--head-seconds", "1", "--body-seconds", "1"});
  ASSERT_TRUE(board->running()) << board->log();
  const int head = openConnection(board->port());
  sendText(head, "GET / HTTP/1.1\r\nHost: x\r\n");
  const int body = openConnection(board->port());
  sendText(body,
           "POST /api/v1/runs HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
           "Content-Length: 1000\r\n\r\n");
  const auto began = std::chrono::steady_clock::now();
  bool headCut = false;
  bool bodyCut = false;
  // At most 40 rounds of 150 ms, six seconds of pauses. Something is sent in each round to a
  // connection not yet seen closed, so a limit on idle time would not fire; what ends them is a
  // deadline for the whole head or body.
  for (int i = 0; i < 40 && !(headCut && bodyCut); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // No blank line follows, so the head stays unfinished; the body gets at most 40 of its 1000
    // bytes.
    if (!headCut) sendText(head, "X: y\r\n");
    if (!bodyCut) sendText(body, " ");
    // Once a connection is seen closed it is neither written to nor asked again.
    headCut = headCut || closedByPeer(head);
    bodyCut = bodyCut || closedByPeer(body);
    EXPECT_EQ(200, httpRequest(board->port(), "GET", "/api/v1/").status);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_TRUE(headCut);
  EXPECT_TRUE(bodyCut);
  // Looser than a second and a quarter, to leave room for the pauses and the requests in between,
  // yet below the six seconds of pauses in a full loop.
  EXPECT_LT(seconds, 4.0) << "each was cut within its second and a quarter";
  close(head);
  close(body);
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardHttp, ZD_BOARD_BACKENDS);

}  // namespace
