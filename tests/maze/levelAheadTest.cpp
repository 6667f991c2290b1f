// A level built ahead, whole or in part, is the level startLevel builds at
// once: the same grids, spiders, dog and generator state; it is taken only when
// the level's side and the generator state are still those it was built from.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/levelAhead.h"
#include "game/playState.h"
#include "shell/gameRandom.h"
#include "support/caseNames.h"

namespace {

struct AheadCase {
  const char* name;
  int level;               // the level started
  std::vector<int> built;  // the levels built ahead, in this order
  int budget;              // the steps given to each build
  void (*between)();       // what happens after them, before startLevel
  bool taken;              // whether the start takes a build made ahead
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

void nothing() {}
void drawANumber() { gameRandom(); }

const AheadCase kCases[] = {
    {"level 1 not built ahead", 0, {}, 0, nothing, false},
    {"level 1 built ahead whole", 0, {0}, kStepsBetweenFrames, nothing, true},
    {"level 9 a part built ahead", 8, {8}, 300, nothing, true},
    {"level 9 built ahead whole", 8, {8}, kStepsBetweenFrames, nothing, true},
    {"level 5 half built ahead", 4, {4}, 700, nothing, true},
    {"a number drawn since", 8, {8}, kStepsBetweenFrames, drawANumber, false},
    {"another level built", 3, {4}, kStepsBetweenFrames, nothing, false},
    {"a level of the same side built", 11, {8}, kStepsBetweenFrames, nothing, true},
    {"among its neighbours", 4, {5, 4, 3}, kStepsBetweenFrames, nothing, true},
    {"pushed out by three others", 2, {2, 5, 6, 7}, kStepsBetweenFrames, nothing, false},
    {"kept while wanted again", 2, {2, 5, 6, 2, 7}, kStepsBetweenFrames, nothing, true},
};

struct Built {
  std::vector<uint8_t> bytes;
  uint32_t random;
};

Built builtLevel() {
  Built b;
  auto add = [&b](const void* p, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(p);
    b.bytes.insert(b.bytes.end(), bytes, bytes + n);
  };
  add(game.MazeGrid, sizeof game.MazeGrid);
  add(game.SpiderOccupancy, sizeof game.SpiderOccupancy);
  add(game.SpiderTable, sizeof game.SpiderTable);
  add(&game.play, sizeof game.play);
  b.random = game.randomState;
  return b;
}

// The wishes of a screen between frames: each build wanted alone, or beside
// the one before it as the level select wants its neighbours.
void buildAhead(const AheadCase& c) {
  for (size_t i = 0; i < c.built.size(); ++i) {
    LevelToBuild wanted[2] = {{c.built[i], game.randomState}, {0, 0}};
    int count = 1;
    if (i > 0) wanted[count++] = {c.built[i - 1], game.randomState};
    buildLevelsAhead(wanted, count, c.budget);
  }
}

class LevelAhead : public ::testing::TestWithParam<AheadCase> {
 protected:
  void SetUp() override { setRandomSource(nullptr); }

  // The game as a level is about to start; leftovers of an earlier level.
  void startFrom(uint32_t seed) {
    resetGameState();
    prepareLevelBuilding();
    std::memset(game.MazeGrid, 7, sizeof game.MazeGrid);
    game.play.level = static_cast<int16_t>(GetParam().level);
    seedGameRandom(seed);
  }
};

TEST_P(LevelAhead, StartsTheLevelThatIsBuiltAtOnce) {
  for (uint32_t seed : {1u, 4242u}) {
    startFrom(seed);
    buildAhead(GetParam());
    GetParam().between();
    const uint32_t randomAtStart = game.randomState;
    const int takenBefore = levelsTakenAhead();
    startLevel();
    EXPECT_EQ(levelsTakenAhead() - takenBefore, GetParam().taken ? 1 : 0) << "seed " << seed;
    const Built ahead = builtLevel();

    startFrom(seed);
    game.randomState = randomAtStart;
    startLevel();
    const Built atOnce = builtLevel();
    EXPECT_EQ(ahead.random, atOnce.random) << "seed " << seed;
    EXPECT_TRUE(ahead.bytes == atOnce.bytes) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelAhead, ::testing::ValuesIn(kCases), zdtest::CaseName());

// A replaced generator is the tests' own: nothing is built from it ahead.
TEST(LevelAheadWithAReplacedGenerator, BuildsNothing) {
  resetGameState();
  prepareLevelBuilding();
  setRandomSource([] { return 0; });
  const LevelToBuild wanted{0, game.randomState};
  EXPECT_FALSE(buildLevelsAhead(&wanted, 1));
  setRandomSource(nullptr);
  const int takenBefore = levelsTakenAhead();
  startLevel();
  EXPECT_EQ(levelsTakenAhead(), takenBefore);
}

}  // namespace
