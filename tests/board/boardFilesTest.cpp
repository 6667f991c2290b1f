// The browser edition's files from the board's own origin: only what is in
// the folder, with the headers the page's cross-origin isolation needs.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "board/boardFixture.h"
#include "support/caseNames.h"

namespace fs = std::filesystem;

namespace {

// The web folder lies inside the scratch folder, so outside.txt sits one level above the served
// root and really exists; a 404 for it therefore means refused, not absent.
TEST(BoardFiles, ServesTheFolderAndNothingOutsideIt) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const fs::path web = fs::path(scratch.path()) / "web";
  fs::create_directories(web / "sub");
  writeText((web / "index.html").string(), "<!doctype html>page");
  writeText((web / "sub/game.wasm").string(), "wasm");
  writeText((web / ".hidden").string(), "secret");
  writeText(scratch.file("outside.txt"), "outside");
  // Two ways out of the folder that need no dots in the path: a link to a file, and a link to the
  // parent folder, through which /up/outside.txt would resolve.
  fs::create_symlink(scratch.file("outside.txt"), web / "link.txt");
  fs::create_directory_symlink(scratch.path(), web / "up");
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--web", web.string()});
  ASSERT_TRUE(board.running()) << board.log();

  // The two paths with dots reach for the same file: /sub/%2e%2e/%2e%2e/outside.txt decodes to
  // /sub/../../outside.txt, one step back to web and one more to the scratch folder. The type is
  // compared for a 200 alone, so the other rows leave it empty.
  const struct {
    const char* path;
    int status;
    const char* type;
  } cases[] = {{"/", 200, "text/html; charset=utf-8"},
               {"/index.html", 200, "text/html; charset=utf-8"},
               {"/sub/game.wasm", 200, "application/wasm"},
               {"/sub", 404, ""},  // a folder without index.html
               {"/.hidden", 404, ""},
               {"/link.txt", 404, ""},
               {"/up/outside.txt", 404, ""},
               {"/../outside.txt", 404, ""},
               {"/sub/%2e%2e/%2e%2e/outside.txt", 404, ""},
               {"/missing.js", 404, ""}};
  for (const auto& c : cases) {
    const HttpReply reply = httpRequest(board.port(), "GET", c.path);
    EXPECT_EQ(c.status, reply.status) << c.path;
    if (c.status == 200) {
      EXPECT_EQ(c.type, reply.header("content-type")) << c.path;
    } else {
      // The word is both the file's content and part of the paths asked for, so this also fails if
      // a 404 page repeats the path.
      EXPECT_EQ(std::string::npos, reply.body.find("outside")) << c.path;
    }
  }
  EXPECT_EQ("<!doctype html>page", httpRequest(board.port(), "GET", "/").body);
  EXPECT_EQ(405, httpRequest(board.port(), "POST", "/index.html", "x").status);
}

// Files answer 304 to a client that holds them; a FIFO in the folder is
// refused without waiting for a writer (it once held every HTTP thread).
TEST(BoardFiles, RevalidatesByTagOrDateAndServesOnlyRegularFiles) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const fs::path web = fs::path(scratch.path()) / "web";
  fs::create_directories(web);
  writeText((web / "index.html").string(), "page");
  ASSERT_EQ(0, mkfifo((web / "pipe.js").c_str(), 0600));
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--web", web.string()});
  ASSERT_TRUE(board.running()) << board.log();
  // Opening a FIFO to read blocks until someone opens it to write, and nobody does here. Eight
  // requests in a row would tie up eight threads that way; the request for index.html below shows
  // that the board still answers.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(404, httpRequest(board.port(), "GET", "/pipe.js").status);
  const HttpReply first = httpRequest(board.port(), "GET", "/index.html");
  ASSERT_EQ(200, first.status);
  const std::string tag = first.header("etag");
  const std::string date = first.header("last-modified");
  ASSERT_FALSE(tag.empty());
  ASSERT_FALSE(date.empty());
  const struct {
    const char* what;
    std::string header;
    int status;
  } cases[] = {{"its tag", "If-None-Match: " + tag, 304},
               {"its tag among others", "If-None-Match: \"x\", " + tag, 304},
               {"another tag", "If-None-Match: \"other\"", 200},
               {"its date", "If-Modified-Since: " + date, 304},
               {"an older date", "If-Modified-Since: Mon, 01 Jan 2001 00:00:00 GMT", 200},
               {"a date that does not read", "If-Modified-Since: yesterday", 200},
               {"another tag and its date", "If-None-Match: \"x\"", 200}};
  for (const auto& c : cases) {
    const HttpReply reply = httpRequest(board.port(), "GET", "/index.html", "", {c.header});
    EXPECT_EQ(c.status, reply.status) << c.what;
    EXPECT_EQ(c.status == 304 ? "" : "page", reply.body) << c.what;
    // The file does not change during the test, so its tag must be the same on a 304 and on a 200.
    EXPECT_EQ(tag, reply.header("etag")) << c.what;
  }
}

// The build's compressed copies go to clients that take them, the best one
// first; a copy older than its file is never sent.
TEST(BoardFiles, SendsACompressedCopyToAClientThatTakesIt) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const fs::path web = fs::path(scratch.path()) / "web";
  fs::create_directories(web);
  // Each file holds its own name, not compressed data, so the body of a reply tells which file was
  // sent. The old copy's time is set back explicitly, as files written in quick succession may
  // carry equal times.
  for (const char* name : {"game.js", "game.js.gz", "game.js.br", "old.js", "old.js.gz"})
    writeText((web / name).string(), std::string("bytes of ") + name);
  // The file changed after its copy was made.
  fs::last_write_time(web / "old.js.gz",
                      fs::last_write_time(web / "old.js") - std::chrono::hours(1));
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--web", web.string()});
  ASSERT_TRUE(board.running()) << board.log();
  // The weights decide here: q=0 rules a coding out, so "br;q=0, gzip;q=0.5" leaves gzip, and
  // "gzip;q=0, *" leaves br through the wildcard. An empty coding stands for the plain file.
  const struct {
    const char* path;
    const char* accept;
    const char* body;
    const char* coding;
  } cases[] = {{"/game.js", "gzip, deflate, br", "bytes of game.js.br", "br"},
               {"/game.js", "gzip", "bytes of game.js.gz", "gzip"},
               {"/game.js", "br;q=0, gzip;q=0.5", "bytes of game.js.gz", "gzip"},
               {"/game.js", "*", "bytes of game.js.br", "br"},
               {"/game.js", "gzip;q=0, *", "bytes of game.js.br", "br"},
               {"/game.js", "identity", "bytes of game.js", ""},
               {"/game.js", "", "bytes of game.js", ""},
               {"/old.js", "gzip", "bytes of old.js", ""}};
  std::set<std::string> tags;
  for (const auto& c : cases) {
    const HttpReply reply =
        httpRequest(board.port(), "GET", c.path, "", {std::string("Accept-Encoding: ") + c.accept});
    const std::string what = std::string(c.path) + " " + c.accept;
    EXPECT_EQ(200, reply.status) << what;
    EXPECT_EQ(c.body, reply.body) << what;
    EXPECT_EQ(c.coding, reply.header("content-encoding")) << what;
    EXPECT_EQ("text/javascript; charset=utf-8", reply.header("content-type")) << what;
    if (std::string(c.path) != "/game.js") continue;
    // Expected on the plain answers too: a shared cache must know that another client may get
    // other bytes for this path.
    EXPECT_EQ("Accept-Encoding", reply.header("vary")) << what;
    tags.insert(reply.header("etag"));
  }
  // Seven replies for /game.js fall into three tags, for br, gzip and plain. Codings sharing a tag
  // would give fewer; a tag that changed between equal requests would give more.
  EXPECT_EQ(3u, tags.size()) << "each coding is its own version";
}

// The command line: what it refuses, and the log line of each request.
TEST(BoardCommandLine, RefusesBadOptionsAndLogsEachRequest) {
  ScratchFolder scratch;
  scratch.copyGameData();
  // Each list has one thing wrong: an address without a port, a port above 65535, no workers, a
  // verify time equal to the lease, an unknown option, a folder that was not created. The equal
  // times test the boundary, where the lease leaves nothing to spare.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--listen", "localhost"},
                                             {"--listen", "127.0.0.1:99999"},
                                             {"--workers", "0"},
                                             {"--verify-seconds", "10", "--lease-seconds", "10"},
                                             {"--bogus"},
                                             {"--web", scratch.file("none")}}) {
    BoardProcess board(scratch.path(), scratch.file("board.sqlite"), bad);
    EXPECT_FALSE(board.running()) << bad[0];
    EXPECT_EQ(2, board.stop()) << bad[0] << ": " << board.log();
  }
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {});
  ASSERT_TRUE(board.running());
  httpRequest(board.port(), "GET", "/api/v1/board?limit=3");
  ASSERT_EQ(0, board.stop());
  // The query is left out of the line: ?limit=3 between the path and the status would break this
  // match.
  EXPECT_NE(std::string::npos, board.log().find("GET /api/v1/board 200")) << board.log();
  EXPECT_EQ(std::string::npos, board.log().find("127.0.0.1")) << "addresses stay out of the log";
}

}  // namespace
