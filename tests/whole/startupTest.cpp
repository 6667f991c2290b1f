// A normal start-up seen from outside: the splash, the menu, a fresh first level.
#include <gtest/gtest.h>

#include "support/headlessRun.h"

namespace {

TEST(Startup, TheSplashShowsLoadingInTheBigFontOnBlack) {
  ScratchFolder scratch;
  ASSERT_EQ(0, runHeadless({"--screenshot", "splash:" + scratch.file("s.png")}).exitStatus);
  const std::vector<unsigned char> rgb = readPngRgb(scratch.file("s.png"));
  ASSERT_FALSE(rgb.empty());
  int inkInsideText = 0;
  int inkElsewhere = 0;
  // The screenshot is 176 x 220 with three bytes a pixel, row after row. A pixel with any nonzero
  // channel counts as ink. The text box spans x 16 to 160 and y 100 to 120 inclusive, one pixel
  // beyond the cells on the right and below.
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 176; ++x) {
      const unsigned char* p = &rgb[(y * 176 + x) * 3];
      const bool ink = p[0] || p[1] || p[2];
      // "LOADING.." is 9 cells of 16 x 20 at (16, 100), plus its shadow.
      const bool insideText = x >= 16 && x <= 16 + 9 * 16 && y >= 100 && y <= 120;
      (insideText ? inkInsideText : inkElsewhere) += ink;
    }
  }
  // A lower bound rather than an exact count: it shows that text was drawn, not which letters.
  EXPECT_GT(inkInsideText, 300);
  EXPECT_EQ(0, inkElsewhere);
}

// The first level already exists while the menu is showing, so a dump after frame 0 can check
// both.
TEST(Startup, FrameZeroIsTheMenuOverAFreshFirstLevel) {
  ScratchFolder scratch;
  ASSERT_EQ(0,
            runHeadless({"--seed", "12345", "--state", "0:" + scratch.file("s.json")}).exitStatus);
  const nlohmann::json state = readJson(scratch.file("s.json"));
  EXPECT_EQ("Menu", state["screen"]);
  EXPECT_EQ(0, state["quitRequested"]);
  EXPECT_EQ(0, state["play"]["level"]);
  EXPECT_EQ(20, state["play"]["mazeWidth"]);
  ASSERT_EQ(20u, state["maze"].size());
  EXPECT_EQ(6, countCells(state, '3'));
  EXPECT_EQ(10, countCells(state, '2'));
  EXPECT_EQ(5, countCells(state, '4'));
  // Joining 100 rooms without a loop takes 99 passages, hence 199 of the 400 cells.
  EXPECT_EQ(199, countCells(state, '0')) << "100 rooms and 99 passages";
  int active = 0;
  for (const auto& spider : state["spiders"]) active += spider["active"].get<int>();
  EXPECT_EQ(10, active);
  EXPECT_EQ(135, state["play"]["energy"]);
  ASSERT_EQ(10u, state["highScores"].size());
  EXPECT_EQ("Zelby-Dog", state["highScores"][0]["name"]);
  EXPECT_EQ(100, state["highScores"][0]["score"]);
  EXPECT_EQ(10, state["highScores"][9]["score"]);
}

}  // namespace
