// Spiders through playFrame: contact, the fight's blows, the end of a game, wandering.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/screens.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "play/playFixture.h"
#include "scores/highScoreTable.h"
#include "support/caseNames.h"

namespace playTest {
namespace {

using zdtest::operator<<;

// ---- contact -----------------------------------------------------------------------

struct ContactCase {
  // Offset of the spider from the dog in maze pixels. A fight is expected while both offsets lie
  // within -20 to 20: (20, 20) fights, (21, 0) does not.
  int dx;
  int dy;
  bool fight;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << "dx " << c.dx << ", dy " << c.dy; }

// The tuple pairs an offset with the view, so each of the ten offsets runs once in the full view
// and once in the map.
class Contact : public PlayScreenTest,
                public ::testing::WithParamInterface<std::tuple<ContactCase, bool>> {};

TEST_P(Contact, WithinOneCellBothBoundsIncludedInEitherView) {
  const ContactCase c = std::get<0>(GetParam());
  const bool map = std::get<1>(GetParam());
  placeWalledDog();
  game.play.mapView = map ? 1 : 0;
  addSpider(5, 200 + c.dx, 200 + c.dy);
  frames(1);
  if (c.fight) {
    // One frame already brings the count to 2, because the frame that finds the contact also
    // advances the fight.
    EXPECT_EQ(game.play.fightTicks, 2) << "step 9 runs in the frame of the contact";
    EXPECT_EQ(game.play.fightSpider, 5);
    // The fighting spider is no longer active, but its slot stays in use: the fight's tests below
    // go on reading its strength there.
    EXPECT_EQ(game.SpiderTable[5].active, 0);
    // A contact closes the map view. Without one, the view must stay as it was set, as the other
    // branch checks.
    EXPECT_EQ(game.play.mapView, 0);
  } else {
    EXPECT_EQ(game.play.fightTicks, 0);
    EXPECT_EQ(game.SpiderTable[5].active, 1);
    EXPECT_EQ(game.play.mapView, map ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, Contact,
    ::testing::Combine(::testing::Values(ContactCase{20, 20, true}, ContactCase{-20, -20, true},
                                         ContactCase{20, -20, true}, ContactCase{0, 0, true},
                                         ContactCase{-7, 13, true}, ContactCase{21, 0, false},
                                         ContactCase{-21, 0, false}, ContactCase{0, 21, false},
                                         ContactCase{0, -21, false}, ContactCase{21, 21, false}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<Contact::ParamType>& info) {
      // GoogleTest needs unique names, and both views share the same offset text, so the view is
      // added to it.
      const bool map = std::get<1>(info.param);
      return zdtest::identifierFrom(::testing::PrintToString(std::get<0>(info.param)) +
                                    (map ? " in the map" : " in the full view"));
    });

TEST_F(PlayScreenTest, TheLowerIndexFightsFirstAndTheOtherRightAfterTheWin) {
  setMaze({"...", "...", "..."});
  placeDog(1, 1);
  // Both stand on the dog and walk away slowly: still in reach four frames on.
  addSpider(7, 20, 20, 100, 30);
  // Added second but in the lower slot, so the test tells index order from the order of adding.
  // Strength 1 falls to a single blow of 2.
  addSpider(3, 20, 20, 100, 1);
  useConstantRandom(1);  // the dog strikes 2 in every blow
  frames(1);
  EXPECT_EQ(game.play.fightSpider, 3);
  EXPECT_EQ(game.SpiderTable[3].active, 0);
  EXPECT_EQ(game.SpiderTable[7].active, 1);
  frames(2);
  EXPECT_EQ(game.play.fightTicks, 0) << "won in the third frame";
  // The frame that wins the fight does not start the next one. Spider 7 is taken up a frame later,
  // though it was in reach throughout.
  EXPECT_EQ(game.SpiderTable[7].active, 1);
  frames(1);
  EXPECT_EQ(game.play.fightSpider, 7);
  EXPECT_EQ(game.SpiderTable[7].active, 0);
}

TEST_F(PlayScreenTest, AContactInTheMapViewShowsTheCloudInTheFullViewNextFrame) {
  placeWalledDog();
  game.play.mapView = 1;
  // Exactly 20 px to the right of the dog, the farthest offset that still counts as contact.
  addSpider(0, 220, 200, 5, 50);
  frames(1);
  EXPECT_EQ(game.play.mapView, 0);
  frames(1);
  // The camera set by placeDog puts the dog at (80, 80), so the cloud, tile 6, must cover the 20 x
  // 20 pixels from there.
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 20; ++c) ASSERT_EQ(pixel(80 + c, 80 + r), tileColour(6, c, r));
  }
}

// ---- the fight ---------------------------------------------------------------------------

// With every roll 1 the dog strikes 2 in every blow, the first two frames after
// the contact frame and then every third frame; the step under way waits.
TEST_F(PlayScreenTest, BlowsFallEveryThirdFrameFromTwoFramesAfterTheContact) {
  setMaze({"......", "......", "......"});
  placeDog(1, 1);
  game.play.dogX = 24;  // walking right, 4 px into the step
  game.play.moving = 1;
  game.play.moveDir = 2;
  hold(GameKey::Right);
  // 16 px to the right of the dog and level with it, so contact comes in the first frame. Strength
  // 6 lasts for three blows of 2.
  addSpider(0, 40, 20, 5, 6);
  useConstantRandom(1);
  std::vector<int> ticks;
  std::vector<int> strength;
  std::vector<int> dogX;
  for (int i = 0; i < 9; ++i) {
    frames(1);
    ticks.push_back(game.play.fightTicks);
    strength.push_back(game.SpiderTable[0].strength);
    dogX.push_back(game.play.dogX);
  }
  // The first frame ends at 2 and the second at 3. The third strikes and restarts the count at 1,
  // so later blows fall in frames 6 and 9. The last one leaves no strength, and the count goes to
  // 0 instead of 1.
  EXPECT_EQ(ticks, (std::vector<int>{2, 3, 1, 2, 3, 1, 2, 3, 0}));
  EXPECT_EQ(strength, (std::vector<int>{6, 6, 4, 4, 4, 2, 2, 2, 0}));
  // Three blows of 2, each added to the score as it is taken from the spider.
  EXPECT_EQ(game.play.score, 6);
  // The dog stays 4 px into its step for the whole fight, even in the winning frame and with Right
  // held.
  EXPECT_EQ(dogX, (std::vector<int>{24, 24, 24, 24, 24, 24, 24, 24, 24}));
  frames(1);
  EXPECT_EQ(game.play.dogX, 26) << "the step carries on after the fight";
}

struct BlowCase {
  int poison;
  int roll;  // every random number
  // False means that the spider strikes and the dog loses the energy.
  bool dogStrikes;
  // Strength or energy taken by the blow. In these cases it is 1 + roll % 3, so roll 5 gives 3.
  int weight;
};

void PrintTo(const BlowCase& c, std::ostream* os) {
  *os << "poison " << c.poison << ", roll " << c.roll;
}

class Blow : public PlayScreenTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blow, PoisonMakesTheDogsBlowsLikelier) {
  placeWalledDog();
  game.play.poisonCarried = static_cast<int16_t>(GetParam().poison);
  addSpider(0, 200, 200, 5, 50);
  useConstantRandom(GetParam().roll);
  // The contact frame, one frame of waiting and the frame of the first blow.
  frames(3);
  if (GetParam().dogStrikes) {
    // The dog's blow scores what it takes from the spider, costs no energy and plays no hurt
    // sound. The other branch checks the reverse.
    EXPECT_EQ(game.SpiderTable[0].strength, 50 - GetParam().weight);
    EXPECT_EQ(game.play.score, GetParam().weight);
    EXPECT_EQ(game.play.energy, kFullEnergy);
    EXPECT_EQ(soundsPlayed(kHurtClip), 0);
  } else {
    EXPECT_EQ(game.SpiderTable[0].strength, 50);
    EXPECT_EQ(game.play.energy, kFullEnergy - GetParam().weight);
    EXPECT_EQ(soundsPlayed(kHurtClip), 1);
  }
}

// Without poison the dog strikes on the odd rolls 1 and 5 but not on 0 or 2. With it, 2 and 4
// strike and only the multiple of three, 3, does not. Roll 2 is listed under both, since there
// poison alone turns a hurt into a strike.
INSTANTIATE_TEST_SUITE_P(Rolls, Blow,
                         ::testing::Values(BlowCase{0, 0, false, 1}, BlowCase{0, 1, true, 2},
                                           BlowCase{0, 2, false, 3}, BlowCase{0, 5, true, 3},
                                           BlowCase{1, 2, true, 3}, BlowCase{1, 3, false, 1},
                                           BlowCase{1, 4, true, 2}),
                         zdtest::CaseName());

class WonFight : public PlayScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(WonFight, UsesUpCarriedPoison) {
  placeWalledDog();
  game.play.poisonCarried = static_cast<int16_t>(GetParam());
  addSpider(0, 200, 200, 5, 1);
  // Roll 1 lets the dog strike with or without poison, so both cases win on the first blow.
  useConstantRandom(1);
  frames(3);
  EXPECT_EQ(game.play.fightTicks, 0);
  // A win with no poison carried must leave the count at 0, not take it below.
  EXPECT_EQ(game.play.poisonCarried, 0);
  EXPECT_EQ(game.currentScreen, ScreenId::Play);
}

INSTANTIATE_TEST_SUITE_P(Poison, WonFight, ::testing::Values(0, 1), zdtest::CaseName{"Poison"});

struct GameOverCase {
  int score;
  // Score in the last entry of the table, the one to beat. A score equal to it does not count as a
  // new high score.
  int tenth;
  ScreenId screen;
};

void PrintTo(const GameOverCase& c, std::ostream* os) {
  *os << "score " << c.score << " over " << c.tenth;
}

class GameOver : public PlayScreenTest, public ::testing::WithParamInterface<GameOverCase> {};

// Energy 2 and a blow of 3: energy stops at 0 and the game is over.
TEST_P(GameOver, FloorsEnergyAndPicksTheScoreScreen) {
  placeWalledDog();
  game.play.energy = 2;
  game.play.score = static_cast<int16_t>(GetParam().score);
  setEntryScore(game.HighScoreTable[9], GetParam().tenth);
  // Keeps the entry above higher than the last one, so that only the last entry decides.
  setEntryScore(game.HighScoreTable[8], GetParam().tenth + 1000);
  // A name left from before shows whether the screen change clears it.
  std::strcpy(game.nameBuffer, "REX");
  game.nameLength = 3;
  addSpider(0, 200, 200, 5, 50);
  // Without poison, roll 2 makes the spider strike with 1 + 2 % 3 = 3, which would take the energy
  // to -1 if it were not held at 0.
  useConstantRandom(2);
  frames(3);
  EXPECT_EQ(game.play.energy, 0);
  EXPECT_EQ(game.play.fightTicks, 0);
  EXPECT_EQ(game.play.showFinalScore, 1);
  EXPECT_EQ(soundsPlayed(kHurtClip), 1);
  EXPECT_EQ(game.currentScreen, GetParam().screen);
  const bool entering = GetParam().screen == ScreenId::NewHighScore;
  EXPECT_EQ(game.nameLength, entering ? 0 : 3);
  const char empty[kNameBufferBytes] = {};
  // Compares the whole buffer rather than only the text up to its terminator. It must be all zeros
  // when a name is to be entered and must still hold REX otherwise.
  EXPECT_EQ(std::memcmp(game.nameBuffer, empty, sizeof empty) == 0, entering);
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOver,
                         ::testing::Values(GameOverCase{401, 400, ScreenId::NewHighScore},
                                           GameOverCase{400, 400, ScreenId::HighScores},
                                           GameOverCase{0, 0, ScreenId::HighScores},
                                           GameOverCase{399, 400, ScreenId::HighScores}),
                         zdtest::CaseName());

// ---- wandering ----------------------------------------------------------------------------

struct WanderCase {
  const char* name;
  std::vector<std::string> rows;  // the spider on the cell marked 's'
  int roll;
  // 0 is right, 1 left, 2 down and 3 up, matching the dx and dy tables in the test. This differs
  // from the order in which open neighbours are listed.
  int direction;
};

class Wander : public PlayScreenTest, public ::testing::WithParamInterface<WanderCase> {};

// The open Floor neighbours are listed left, right, down, up and the roll
// picks one; the spider stands for that frame, then walks 2 px a frame.
TEST_P(Wander, ChoosesAmongOpenNeighboursThenWalksACell) {
  std::vector<std::string> rows = GetParam().rows;
  int sx = 0;
  int sy = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    const size_t x = rows[y].find('s');
    if (x != std::string::npos) {
      sx = int(x);
      sy = int(y);
      // The marker has to go before setMaze, which would turn it into Wall.
      rows[y][x] = '.';
    }
  }
  // The dog far away, out of reach.
  for (std::string& row : rows) row += "....";
  // Together with the four columns added to each row, this leaves the dog's corner several cells
  // from the spider. The added cells touch none of the spider's neighbours' codes, so its choices
  // stay those of the drawing.
  for (int i = 0; i < 4; ++i) rows.push_back(std::string(rows[0].size(), '.'));
  setMaze(rows);
  placeDog(game.play.mazeWidth - 1, game.play.mazeHeight - 1);
  // A step timer of 0 makes the spider choose in the very first frame.
  addSpider(0, sx * 20, sy * 20, 0);
  // Starts with a direction other than the expected one, so a spider that merely kept its
  // direction would fail.
  game.SpiderTable[0].direction = static_cast<int16_t>((GetParam().direction + 1) % 4);
  useConstantRandom(GetParam().roll);
  frames(1);
  EXPECT_EQ(game.SpiderTable[0].direction, GetParam().direction) << GetParam().name;
  // Ten steps of 2 px make one cell of 20 px. The choosing frame sets the timer but uses up none
  // of it.
  EXPECT_EQ(game.SpiderTable[0].stepTimer, 10);
  EXPECT_EQ(game.SpiderTable[0].x, sx * 20);
  EXPECT_EQ(game.SpiderTable[0].y, sy * 20);
  const int dx[] = {2, -2, 0, 0};
  const int dy[] = {0, 0, 2, -2};
  frames(10);
  EXPECT_EQ(game.SpiderTable[0].x, sx * 20 + 10 * dx[GetParam().direction]);
  EXPECT_EQ(game.SpiderTable[0].y, sy * 20 + 10 * dy[GetParam().direction]);
  EXPECT_EQ(game.SpiderTable[0].stepTimer, 0);
}

// The roll is reduced modulo the number of open neighbours. In the crossing, 7 % 4 = 3 picks the
// fourth, up. In column 0 the list is right, down, up, so roll 2 is up. In the dead end every roll
// picks the only way out. Food, Bone and Emptied cells are not open, which leaves only down in the
// last case.
INSTANTIATE_TEST_SUITE_P(
    Cells, Wander,
    ::testing::Values(WanderCase{"crossing, roll 0", {"#.#", ".s.", "#.#"}, 0, 1},
                      WanderCase{"crossing, roll 1", {"#.#", ".s.", "#.#"}, 1, 0},
                      WanderCase{"crossing, roll 2", {"#.#", ".s.", "#.#"}, 2, 2},
                      WanderCase{"crossing, roll 7", {"#.#", ".s.", "#.#"}, 7, 3},
                      WanderCase{"column 0, roll 0", {".#", "s.", ".#"}, 0, 0},
                      WanderCase{"column 0, roll 2", {".#", "s.", ".#"}, 2, 3},
                      WanderCase{"row 0, roll 2", {".s.", "#.#"}, 2, 2},
                      WanderCase{"dead end", {"#.#", "#s#", "###"}, 5, 3},
                      WanderCase{"niches do not count", {"#b#", "fse", "#.#"}, 1, 2}),
    zdtest::CaseName());

TEST_F(PlayScreenTest, CellsBeyondTheMazeAreaAreNeverOpen) {
  setMaze({"#####", "#...#", "#####"});
  // Floor left over beyond the maze's last column and last row.
  for (int y = 0; y < 5; ++y) mazeCell(5, y) = Floor;
  for (int x = 0; x < 6; ++x) mazeCell(x, 3) = Floor;
  placeDog(1, 1);
  mazeCell(4, 1) = Floor;
  // Roll 1 would send this spider right if column 5 counted, as right is listed after left. With
  // only the left cell open, 1 % 1 = 0 picks left.
  addSpider(0, 80, 20, 0);  // in the last column
  mazeCell(3, 2) = Floor;
  addSpider(1, 60, 40, 0);  // in the last row
  useConstantRandom(1);
  frames(1);
  EXPECT_EQ(game.SpiderTable[0].direction, 1) << "only the cell to the left is open";
  EXPECT_EQ(game.SpiderTable[1].direction, 3) << "only the cell above is open";
}

// A spider with no open neighbour (never in a generated maze) stands where it
// is and looks again in every frame.
TEST_F(PlayScreenTest, ASpiderWalledInOnAllSidesStands) {
  setMaze({"#####", "#.#.#", "#####"});
  placeDog(3, 1);
  addSpider(0, 20, 20, 0);
  game.SpiderTable[0].direction = 2;
  // Longer than the ten frames of a step, so a spider that had begun one would show it.
  frames(16);
  EXPECT_EQ(game.SpiderTable[0].x, 20);
  EXPECT_EQ(game.SpiderTable[0].y, 20);
  EXPECT_EQ(game.SpiderTable[0].direction, 2);
  // Zero or below: no step has begun, whether or not the timer goes on falling.
  EXPECT_LT(game.SpiderTable[0].stepTimer, 1);
}

}  // namespace
}  // namespace playTest
