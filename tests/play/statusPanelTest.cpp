// The status panel that closes every play frame, and the score's ceiling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/mazeGrid.h"
#include "game/playState.h"
#include "play/playFixture.h"
#include "shell/frameBuffer.h"
#include "shell/keyLatch.h"
#include "support/caseNames.h"

namespace playTest {
namespace {

using zdtest::operator<<;

// ---- the energy bar ---------------------------------------------------------------

struct EnergyCase {
  int energy;
  // First blackened column. The bar runs from column 74 to 174, so energy 68 leaves 49 columns, 74
  // to 122, and energy 1 leaves as little as energy 0.
  int firstBlack;  // 175: nothing blackened
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << "energy " << c.energy; }

class EnergyBar : public PlayScreenTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyBar, BlackensTheBarFromTheRight) {
  placeWalledDog();
  game.play.energy = static_cast<int16_t>(GetParam().energy);
  frames(1);
  // The area checked is larger than the bar, so blackening that spills over its edges fails as
  // well.
  for (int y = 176; y < 186; ++y) {
    for (int x = 64; x < 176; ++x) {
      // Only rows 178 to 183 belong to the bar. The pixels around it must still show the panel
      // picture.
      const bool black = y >= 178 && y <= 183 && x >= GetParam().firstBlack && x <= 174;
      ASSERT_EQ(pixel(x, y), black ? 0 : panelColour(x, y - 176)) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Energies, EnergyBar,
                         ::testing::Values(EnergyCase{135, 173}, EnergyCase{68, 123},
                                           EnergyCase{0, 74}, EnergyCase{1, 74},
                                           EnergyCase{137, 174}, EnergyCase{138, 175}),
                         zdtest::CaseName());

// ---- bones and poison -------------------------------------------------------------

void expectHalfTile(int tile, int x, int y) {
  // The tile is drawn at half size by taking every second source pixel in both directions: drawn
  // pixel (3, 4) comes from source pixel (6, 8). A failed ASSERT_EQ leaves only this helper, and
  // the calling test goes on.
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      ASSERT_EQ(game.FrameBuffer[(y + r) * kFrameWidth + x + c], tileColour(tile, 2 * c, 2 * r))
          << "tile " << tile << " at " << x << "," << y;
    }
  }
}

class BonesRow : public PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(BonesRow, ShowsFoundBonesThenDugOutNiches) {
  placeWalledDog();
  game.play.bonesFound = static_cast<int16_t>(GetParam());
  frames(1);
  // Bones fill the row from the left. With 5 found, the tiles at x 73 to 113 are bones and the
  // sixth, at 123, is a dug-out niche. The total of six is the bonesNeeded that SetUp sets.
  for (int i = 0; i < 6; ++i) expectHalfTile(i < GetParam() ? Bone : Emptied, 73 + 10 * i, 188);
  // The six tiles cover x 73 to 132, so the columns just outside, 72 and 133, must show the panel.
  // Screen row 192 is panel row 16.
  EXPECT_EQ(pixel(133, 192), panelColour(133, 16)) << "six tiles, no seventh";
  EXPECT_EQ(pixel(72, 192), panelColour(72, 16));
}

INSTANTIATE_TEST_SUITE_P(Found, BonesRow, ::testing::Values(0, 2, 5), zdtest::CaseName{"Bones"});

class PoisonTile : public PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(PoisonTile, ShowsWhetherPoisonIsCarried) {
  placeWalledDog();
  game.play.poisonCarried = static_cast<int16_t>(GetParam());
  frames(1);
  expectHalfTile(GetParam() != 0 ? Poison : Emptied, 73, 199);
}

INSTANTIATE_TEST_SUITE_P(Carried, PoisonTile, ::testing::Values(0, 1), zdtest::CaseName{"Poison"});

// ---- the score ----------------------------------------------------------------------

struct ScoreTextCase {
  int score;
  // The digits expected on screen, padded with zeros to five.
  const char* shown;
};

void PrintTo(const ScoreTextCase& c, std::ostream* os) { *os << "score " << c.score; }

class ScoreText : public PlayScreenTest, public ::testing::WithParamInterface<ScoreTextCase> {};

// With a font in which each digit is a solid cell of its own colour, the
// middle of each 10 x 10 cell names the digit drawn there.
TEST_P(ScoreText, ShowsAtLeastFiveDigitsAt73) {
  installDigitFont();
  placeWalledDog();
  game.play.score = static_cast<int16_t>(GetParam().score);
  frames(1);
  const std::string shown = GetParam().shown;
  for (size_t n = 0; n < shown.size(); ++n) {
    // Digits stand 10 px apart from x 73, and + 4 lands inside the cell. In "00345" the 3 is digit
    // 2, read at x 97, and has glyph index 4, one more than its value.
    EXPECT_EQ(pixel(73 + 10 * int(n) + 4, 214), glyphColour(shown[n] - '0' + 1)) << "digit " << n;
  }
  // Where a further digit would stand, the panel must show through, so no extra digit was drawn.
  EXPECT_EQ(pixel(73 + 10 * int(shown.size()) + 4, 214),
            panelColour(73 + 10 * int(shown.size()) + 4, 38));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreText,
                         ::testing::Values(ScoreTextCase{345, "00345"}, ScoreTextCase{0, "00000"},
                                           ScoreTextCase{12, "00012"},
                                           ScoreTextCase{32767, "32767"}),
                         zdtest::CaseName());

// ---- the score's ceiling ----------------------------------------------------------------

struct CeilingCase {
  const char* name;
  int before;
  // A function rather than ready data, because the cases are built before any test runs, while the
  // maze has to be laid out after SetUp has reset the game.
  std::function<void()> setup;  // a level on which the frames below score
  int frames;
  int after;
};

// The dog beside a niche on its left, Left held.
void digNiche(char niche) {
  // The niche is cell (1, 1) and the dog stands on the one Floor cell to its right, so holding
  // Left digs it.
  PlayScreenTest::setMaze({"####", std::string("#") + niche + ".#", "####"});
  PlayScreenTest::placeDog(2, 1);
  PlayScreenTest::hold(GameKey::Left);
}

// A spider on the dog; every roll 1 makes the dog strike 2.
void dogStrikes() {
  PlayScreenTest::placeWalledDog();
  PlayScreenTest::addSpider(0, 200, 200, 5, 50);
  useConstantRandom(1);
}

class ScoreCeiling : public PlayScreenTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(ScoreCeiling, EveryAdditionStopsAt32767) {
  GetParam().setup();
  game.play.energy = 100;
  // Set after the setup and just before the frames, so only what those frames add can change it.
  game.play.score = static_cast<int16_t>(GetParam().before);
  frames(GetParam().frames);
  EXPECT_EQ(game.play.score, GetParam().after) << GetParam().name;
}

// A bone adds 100, as 100 to 200 shows, so 32700 would pass the ceiling. A blow of 2 from 32766
// would give 32768, one more than an int16_t holds. Three frames bring one blow and six bring two,
// so the last case adds twice while already at the ceiling.
INSTANTIATE_TEST_SUITE_P(
    Additions, ScoreCeiling,
    ::testing::Values(CeilingCase{"bone", 32700, [] { digNiche('b'); }, 1, 32767},
                      CeilingCase{"bone below the ceiling", 100, [] { digNiche('b'); }, 1, 200},
                      CeilingCase{"food", 32760, [] { digNiche('f'); }, 1, 32767},
                      CeilingCase{"level bonus", 31700,
                                  [] {
                                    // The bone dug here is then the sixth of the six needed and
                                    // finishes the level. Its own 100 would take 31700 only to
                                    // 31800, so reaching 32767 takes the level bonus as well.
                                    digNiche('b');
                                    game.play.bonesFound = 5;
                                  },
                                  1, 32767},
                      CeilingCase{"dog's blow", 32766, dogStrikes, 3, 32767},
                      CeilingCase{"dog's blow at the ceiling", 32767, dogStrikes, 6, 32767}),
    zdtest::CaseName());

}  // namespace
}  // namespace playTest
