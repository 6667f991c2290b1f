// A level built ahead, a part a frame, is the level startLevel builds at once:
// the same grids, spiders, dog and generator state, whatever part was built
// ahead; and one built from anything that has changed since is not taken.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/playState.h"
#include "shell/gameRandom.h"
#include "support/caseNames.h"

namespace {

struct AheadCase {
  const char* name;
  int level;
  int framesAhead;    // frames of building ahead before the level starts
  void (*between)();  // what happens after them, before startLevel
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

void nothing() {}
void drawANumber() { gameRandom(); }
void chooseAnotherLevel() { game.play.level = static_cast<int16_t>(game.play.level + 1); }

const AheadCase kCases[] = {
    {"level 1 not built ahead", 0, 0, nothing},
    {"level 1 built ahead whole", 0, 50, nothing},
    {"level 9 a part built ahead", 8, 3, nothing},
    {"level 9 built ahead whole", 8, 400, nothing},
    {"level 5 half built ahead", 4, 10, nothing},
    {"a number drawn since", 8, 400, drawANumber},
    {"another level chosen since", 3, 400, chooseAnotherLevel},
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

class LevelAhead : public ::testing::TestWithParam<AheadCase> {
 protected:
  void SetUp() override { setRandomSource(nullptr); }

  // The game as a level is about to start; leftovers of an earlier level.
  void startFrom(uint32_t seed) {
    resetGameState();
    std::memset(game.MazeGrid, 7, sizeof game.MazeGrid);
    game.play.level = static_cast<int16_t>(GetParam().level);
    seedGameRandom(seed);
  }
};

TEST_P(LevelAhead, StartsTheLevelThatIsBuiltAtOnce) {
  for (uint32_t seed : {1u, 4242u}) {
    startFrom(seed);
    for (int f = 0; f < GetParam().framesAhead; ++f) buildLevelAhead(game.play.level);
    GetParam().between();
    const uint32_t randomAtStart = game.randomState;
    const int16_t level = game.play.level;
    startLevel();
    const Built ahead = builtLevel();

    startFrom(seed);
    game.randomState = randomAtStart;
    game.play.level = level;
    prepareLevelBuilding();  // nothing built ahead
    startLevel();
    const Built atOnce = builtLevel();
    EXPECT_EQ(ahead.random, atOnce.random) << "seed " << seed;
    EXPECT_TRUE(ahead.bytes == atOnce.bytes) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelAhead, ::testing::ValuesIn(kCases), zdtest::CaseName());

}  // namespace
