// A board goes by its database's clock, whatever its own machine says: one
// whose clock runs an hour or eight days ahead or behind gives tickets, judges
// the real-time rule, keeps and forgets tickets, and dates its verdicts and
// its week as a board with the right time does.
#include <chrono>
#include <ctime>
#include <thread>

#include "board/boardFixture.h"

namespace {

using nlohmann::json;

int64_t realSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t secondsOf(const json& isoTime) {
  std::tm t{};
  strptime(isoTime.get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%SZ", &t);
  return timegm(&t);
}

class BoardClock : public BoardTest {};

TEST_P(BoardClock, ABoardWhoseClockIsOffGoesByTheDatabases) {
  // 940 frames take 0.05 x 0.9 x 29 s = 1.3 s at this scale.
  const std::vector<std::string> options{"--ticket-seeds",    "31", "--real-time-scale", "0.05",
                                         "--runs-per-minute", "0"};
  auto right = startBoard(options);
  int copy = 0;
  for (const char* offset : {"3600", "-3600", "691200", "-691200"}) {
    SCOPED_TRACE(std::string("clock off by ") + offset + " s");
    const std::string elsewhere = takeTicket(right->port())["ticket"];
    std::vector<std::string> skewed = options;
    skewed.insert(skewed.end(), {"--clock-offset", offset});
    auto off = startBoard(skewed);  // it forgets old tickets as it starts
    const int port = off->port();
    const json ticket = takeTicket(port);
    EXPECT_LT(std::abs(secondsOf(ticket["issued"]) - realSeconds()), 60) << ticket;
    const auto sendOn = [&](const std::string& on) {
      const HttpReply sent =
          postJson(port, "/api/v1/runs",
                   {{"ticket", on}, {"name", "Rex"}, {"recording", copyNumbered(++copy)}});
      EXPECT_EQ(202, sent.status) << sent.body;
      return sent.json().value("id", int64_t{0});
    };
    // Another board's fresh ticket, used at once: known, and too soon.
    json instant = waitForVerdict(port, sendOn(elsewhere));
    EXPECT_EQ("faster-than-real-time", instant.value("code", "")) << instant;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    json played = waitForVerdict(port, sendOn(ticket["ticket"]));
    ASSERT_EQ("accepted", played["status"]) << played << off->log();
    EXPECT_LT(std::abs(secondsOf(played["verified"]) - realSeconds()), 60) << played;
    EXPECT_TRUE(played["weekRank"].is_number_integer()) << "verified this week: " << played;
    const json week = httpRequest(port, "GET", "/api/v1/board?period=week&limit=100").json();
    bool listed = false;
    for (const json& r : week["runs"]) listed = listed || r["id"] == played["id"];
    EXPECT_TRUE(listed) << week;
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, BoardClock, ZD_BOARD_BACKENDS);

}  // namespace
