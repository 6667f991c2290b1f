// The browser edition's files from the board's own origin: only what is in
// the folder, with the headers the page's cross-origin isolation needs.
#include <filesystem>

#include "board/boardFixture.h"
#include "support/caseNames.h"

namespace fs = std::filesystem;

namespace {

// A real board process serves a folder laid out with bait: a dot file, a file one level above the
// folder, and links that lead out to it. The folder is complete before the board starts.
TEST(BoardFiles, ServesTheFolderAndNothingOutsideIt) {
  ScratchFolder scratch;
  scratch.copyGameData();
  const fs::path web = fs::path(scratch.path()) / "web";
  fs::create_directories(web / "sub");
  writeText((web / "index.html").string(), "<!doctype html>page");
  writeText((web / "sub/game.wasm").string(), "wasm");
  writeText((web / ".hidden").string(), "secret");
  writeText(scratch.file("outside.txt"), "outside");
  // Both links lie inside the web folder but resolve outside it, so a check of the request path's
  // text alone would let them through.
  fs::create_symlink(scratch.file("outside.txt"), web / "link.txt");
  fs::create_directory_symlink(scratch.path(), web / "up");
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--web", web.string()});
  ASSERT_TRUE(board.running()) << board.log();

  // httpRequest sends each path exactly as written, so the dots reach the board untidied. The
  // encoded case decodes to /sub/../../outside.txt: from sub up to web, then up to the scratch
  // folder, where outside.txt does exist.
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
      // The bait file's whole text is "outside", so finding it means the file leaked. An error
      // body that echoed the requested path would fail here too.
      EXPECT_EQ(std::string::npos, reply.body.find("outside")) << c.path;
    }
  }
  EXPECT_EQ("<!doctype html>page", httpRequest(board.port(), "GET", "/").body);
  // The file exists, so only the method can be the reason for the refusal.
  EXPECT_EQ(405, httpRequest(board.port(), "POST", "/index.html", "x").status);
}

TEST(BoardFiles, EveryAnswerCarriesTheIsolationHeaders) {
  ScratchFolder scratch;
  scratch.copyGameData();
  fs::create_directories(fs::path(scratch.path()) / "web");
  writeText(scratch.file("web/index.html"), "page");
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {"--web", scratch.file("web")});
  ASSERT_TRUE(board.running()) << board.log();
  // The paths mix a file, API answers, a run this test never created and a name with no file,
  // because the headers have to be on errors as well.
  for (const char* path : {"/", "/api/v1/", "/api/v1/board", "/api/v1/runs/1", "/nothing"}) {
    const HttpReply reply = httpRequest(board.port(), "GET", path);
    EXPECT_EQ("same-origin", reply.header("cross-origin-opener-policy")) << path;
    EXPECT_EQ("require-corp", reply.header("cross-origin-embedder-policy")) << path;
    EXPECT_EQ("nosniff", reply.header("x-content-type-options")) << path;
  }
  EXPECT_EQ("no-store", httpRequest(board.port(), "GET", "/api/v1/board").header("cache-control"));
}

// The command line: what it refuses, and the log line of each request.
TEST(BoardCommandLine, RefusesBadOptionsAndLogsEachRequest) {
  ScratchFolder scratch;
  scratch.copyGameData();
  // Each list breaks one rule. Equal times are refused because a lease has to outlast the replay
  // it covers: 10 and 10 fail here, while the kill test starts boards with 20 and 21.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--listen", "localhost"},
                                             {"--listen", "127.0.0.1:99999"},
                                             {"--workers", "0"},
                                             {"--verify-seconds", "10", "--lease-seconds", "10"},
                                             {"--bogus"},
                                             {"--web", scratch.file("none")}}) {
    BoardProcess board(scratch.path(), scratch.file("board.sqlite"), bad);
    EXPECT_FALSE(board.running()) << bad[0];
    // The refused board exits by itself and stop() collects its code; death by a signal would give
    // -1.
    EXPECT_EQ(2, board.stop()) << bad[0] << ": " << board.log();
  }
  BoardProcess board(scratch.path(), scratch.file("board.sqlite"), {});
  ASSERT_TRUE(board.running());
  httpRequest(board.port(), "GET", "/api/v1/board?limit=3");
  ASSERT_EQ(0, board.stop());
  // The request asked for ?limit=3, but the logged path ends before the query.
  EXPECT_NE(std::string::npos, board.log().find("GET /api/v1/board 200")) << board.log();
  // log() reads only stderr. The line with the board's own address goes to stdout, so it can't
  // trip this check.
  EXPECT_EQ(std::string::npos, board.log().find("127.0.0.1")) << "addresses stay out of the log";
}

}  // namespace
