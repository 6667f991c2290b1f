// The board's table of errors and docs/board-api.md list the same codes with
// the same statuses, and the table maps each code one way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "board/boardErrors.h"
#include "board/headerValues.h"

namespace {

// code -> status ("verdict" for 0), from the docs' table under "## Errors".
std::map<std::string, std::string> documentedErrors() {
  std::ifstream in(std::string(ZD_SOURCE_DIR) + "/docs/board-api.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string docs = text.str();
  const size_t from = docs.find("\n## Errors\n");
  // The search starts one past the newline that opens the Errors heading, so it finds the next
  // section and not this one. If Errors is the last section, `to` is npos and the substr below
  // runs to the end.
  const size_t to = docs.find("\n## ", from + 1);
  std::map<std::string, std::string> codes;
  // Without the heading, or with a file that did not open, the map stays empty; substr from npos
  // would throw.
  if (from == std::string::npos) return codes;
  std::istringstream section(docs.substr(from, to - from));
  // The whole line must match, so the table's header and separator rows, which have no code in
  // backquotes, are passed over.
  const std::regex row(R"(\| `([a-z-]+)` \| ([0-9]+|verdict) \|.*)");
  for (std::string line; std::getline(section, line);) {
    std::smatch m;
    if (std::regex_match(line, m, row)) codes[m[1]] = m[2];
  }
  return codes;
}

TEST(BoardErrors, TheDocsListTheTablesCodesWithTheirStatuses) {
  std::map<std::string, std::string> table;
  for (const BoardErrorInfo* e = boardErrorsBegin(); e != boardErrorsEnd(); ++e) {
    EXPECT_TRUE(
        table.emplace(e->code, e->status == 0 ? "verdict" : std::to_string(e->status)).second)
        << e->code << " is listed twice";
    EXPECT_EQ(e->error, errorNamed(e->code)) << e->code;
    EXPECT_NE('\0', *e->reason) << e->code;
  }
  // Equal maps mean neither side has a code the other lacks: a row `too-soon` | 422 in the docs
  // alone would fail here.
  EXPECT_EQ(table, documentedErrors());
  EXPECT_EQ(std::nullopt, errorNamed("no-such-code"));
}

TEST(BoardMediaTypes, ContentTypeIsReadAsAMediaType) {
  // Case, surrounding spaces and parameters after the semicolon do not count, but the type must
  // match whole: neither a longer nor a shorter name passes.
  const struct {
    const char* header;
    bool json;
  } cases[] = {{"application/json", true},
               {"Application/JSON", true},
               {"application/json; charset=utf-8", true},
               {" application/json ;charset=UTF-8", true},
               {"application/jsonx", false},
               {"application/json-seq", false},
               {"text/application/json", false},
               {"application/js", false},
               {"text/plain", false},
               {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.json, isMediaType(c.header, "application/json")) << c.header;
}

}  // namespace
