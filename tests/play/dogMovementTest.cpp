// The dog's walk, its keys, its digging and the end of a level, through playFrame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens.h"
#include "game/mazeGrid.h"
#include "game/playState.h"
#include "play/playFixture.h"
#include "shell/keyLatch.h"
#include "support/caseNames.h"

namespace playTest {
namespace {

using zdtest::operator<<;

// A cell of the maze rows below, as a case prints it.
const char* cellWord(char cell) {
  // These are the letters the cases use in their maze rows. Any other letter still gets a word, so
  // a case can always be printed.
  switch (cell) {
    case '#': return "wall";
    case '.': return "floor";
    case 'f': return "food";
    case 'b': return "bone";
    case 'p': return "poison";
    case 'e': return "emptied";
  }
  return "unknown";
}

// ---- walking ----------------------------------------------------------------------

// From x = 40 the first move left puts the dog's cell in column 1, so the niche
// in column 0 is dug while the dog is still between columns 1 and 2.
TEST_F(PlayScreenTest, WalkingLeftDigsColumnZeroFromTheFirstMove) {
  setMaze({"#####", "f...#", "#####"});
  placeDog(2, 1);
  game.play.energy = 100;
  hold(GameKey::Left);
  frames(1);
  // The frame that starts a step only sets moving; the dog's x changes from the next frame on, by
  // 2 a frame.
  EXPECT_EQ(game.play.moving, 1);
  EXPECT_EQ(game.play.dogX, 40);
  EXPECT_EQ(mazeCell(0, 1), Food);
  frames(1);
  // Cells are 20 wide, so 38 / 20 already gives column 1, whose left neighbour is the niche in
  // column 0.
  EXPECT_EQ(game.play.dogX, 38);
  EXPECT_EQ(mazeCell(0, 1), Emptied);
  EXPECT_EQ(game.play.energy, 130);
}

// Walking right the cell stays the one being left until the step ends.
TEST_F(PlayScreenTest, WalkingRightDigsTheNextNicheOnlyOnArrival) {
  setMaze({"#####", "#..b#", "#####"});
  placeDog(1, 1);
  hold(GameKey::Right);
  // One frame starts the step and nine move the dog 2 each: 20 + 18 = 38, which is still column 1,
  // so the bone in column 3 is not yet next to it.
  frames(10);
  EXPECT_EQ(game.play.dogX, 38);
  EXPECT_EQ(mazeCell(3, 1), Bone);
  // The eleventh frame reaches 40, column 2, and reads the held key again at once: the bone is dug
  // in the frame of arrival. A niche is dug, not entered, so no new step starts.
  frames(1);
  EXPECT_EQ(game.play.dogX, 40);
  EXPECT_EQ(game.play.moving, 0);
  EXPECT_EQ(mazeCell(3, 1), Emptied);
  EXPECT_EQ(game.play.bonesFound, 1);
}

struct ReversalCase {
  const char* row;  // the corridor; the dog walks right from column 1
  int finalX;
  uint8_t column0;
};

void PrintTo(const ReversalCase& c, std::ostream* os) { *os << "column 0 " << cellWord(c.row[0]); }

// Adds a parameter to the plain PlayScreenTest fixture, so these cases share the helpers that the
// TEST_F tests use.
class MidStepLeft : public PlayScreenTest, public ::testing::WithParamInterface<ReversalCase> {};

// Left pressed at x = 26 on the way from 20 to 40.
TEST_P(MidStepLeft, ReversesIntoFloorOrDigsANicheAndWalksOn) {
  setMaze({"#####", GetParam().row, "#####"});
  placeDog(1, 1);
  game.play.energy = 50;
  hold(GameKey::Right);
  // One starting frame and two moves: 20 + 4 = 24. The next frame brings the dog to 26, where Left
  // is read.
  frames(3);
  ASSERT_EQ(game.play.dogX, 24);
  letGo(GameKey::Right);
  hold(GameKey::Left);
  frames(1);
  // Left is down for one frame only. Held longer, it would start another step into column 0 once
  // the reversed dog was back at 20.
  letGo(GameKey::Left);
  // Enough for both ends: back from 26 to 20 takes 3 moves, on to 40 takes 7. With both keys up
  // the dog then stays where it stopped.
  frames(12);
  EXPECT_EQ(game.play.dogX, GetParam().finalX);
  EXPECT_EQ(game.play.moving, 0);
  EXPECT_EQ(mazeCell(0, 1), GetParam().column0);
}

INSTANTIATE_TEST_SUITE_P(Column0, MidStepLeft,
                         ::testing::Values(ReversalCase{"....#", 20, Floor},
                                           ReversalCase{"f...#", 40, Emptied}),
                         zdtest::CaseName());

TEST_F(PlayScreenTest, TheDogTurnsAtACornerWithoutAPause) {
  setMaze({"####", "#..#", "##.#", "##.#", "####"});
  placeDog(1, 1);
  hold(GameKey::Right);
  // Down is held from the start but meets a wall in column 1, so Right leads until the corner.
  hold(GameKey::Down);
  frames(11);
  EXPECT_EQ(game.play.dogX, 40);
  EXPECT_EQ(game.play.dogY, 20);
  // The frame that arrives at x = 40 also starts the step down, so no frame is lost at the corner.
  EXPECT_EQ(game.play.moveDir, 4);
  EXPECT_EQ(game.play.moving, 1);
  frames(1);
  EXPECT_EQ(game.play.dogY, 22);
}

TEST_F(PlayScreenTest, AHeldKeyKeepsTheDogWalkingFromCellToCell) {
  setMaze({"#######", "#.....#", "#######"});
  placeDog(1, 1);
  hold(GameKey::Right);
  std::vector<int> xs;
  for (int i = 0; i < 31; ++i) {
    frames(1);
    xs.push_back(game.play.dogX);
  }
  // Frame 0 only starts the walk, so x is 20 there. Frames 10 and 20 arrive at 40 and 60 and start
  // the next step in the same frame; a pause would put every later x behind. Frame 30 ends at 80,
  // one cell short of the corridor's end.
  for (int i = 1; i < 31; ++i) EXPECT_EQ(xs[i], 20 + 2 * i) << "frame " << i;
}

// ---- both keys of an axis, and the order of the axes ----------------------------------

struct KeysCase {
  std::vector<GameKey> keys;
  const char* row;  // row 2 of the crossing below, the dog in its column 2
  // 0 is standing, 1 left, 2 right, 3 up and 4 down. Starting a walk sets animFrame to 0 for left,
  // 2 for up, 4 for down and 6 for right.
  int moveDir;
  int animFrame;
  int bonesFound;
};

// The keys, then what lies left and right of the dog.
void PrintTo(const KeysCase& c, std::ostream* os) {
  for (GameKey key : c.keys) *os << gameKeyName(key) << " ";
  *os << "between " << cellWord(c.row[1]) << " and " << cellWord(c.row[3]);
}

class HeldKeys : public PlayScreenTest, public ::testing::WithParamInterface<KeysCase> {};

// Both keys of an axis are read and the later one wins, so Left with Right walks right. Up and
// Down can start a walk only when Left and Right have started none. The order in which the keys
// were pressed does not matter: Down, then Right still walks right.
TEST_P(HeldKeys, LeftBeforeRightUpBeforeDownAcrossBeforeUpAndDown) {
  setMaze({"#####", "##.##", GetParam().row, "##.##", "#####"});
  placeDog(2, 2);
  // No start of a walk sets 5, so finding it again in the last case shows that a key against a
  // wall leaves the picture alone.
  game.play.animFrame = 5;
  for (GameKey k : GetParam().keys) hold(k);
  frames(1);
  EXPECT_EQ(game.play.moveDir, GetParam().moveDir);
  EXPECT_EQ(game.play.moving, GetParam().moveDir != 0 ? 1 : 0);
  EXPECT_EQ(game.play.animFrame, GetParam().animFrame);
  EXPECT_EQ(game.play.bonesFound, GetParam().bonesFound);
}

INSTANTIATE_TEST_SUITE_P(
    Crossing, HeldKeys,
    ::testing::Values(KeysCase{{GameKey::Left, GameKey::Right}, "#...#", 2, 6, 0},
                      KeysCase{{GameKey::Up, GameKey::Down}, "#...#", 4, 4, 0},
                      KeysCase{{GameKey::Left, GameKey::Up}, "#...#", 1, 0, 0},
                      KeysCase{{GameKey::Down, GameKey::Right}, "#...#", 2, 6, 0},
                      // Left starts a walk, the niche on the right is dug in the same frame.
                      KeysCase{{GameKey::Left, GameKey::Right}, "#..b#", 1, 0, 1},
                      // Left only digs or meets a wall: Up may start a walk in that frame.
                      KeysCase{{GameKey::Left, GameKey::Up}, "#b..#", 3, 2, 1},
                      KeysCase{{GameKey::Left, GameKey::Up}, "##..#", 3, 2, 0},
                      KeysCase{{GameKey::Right}, "#..##", 0, 5, 0}),
    zdtest::CaseName());

// ---- the map view and the keys ---------------------------------------------------------

struct MapKeyCase {
  const char* name;
  int cx, cy;   // the dog's cell in an open 6 x 6 maze
  int moveDir;  // 0: standing; otherwise walking, 4 px into the step
  std::vector<GameKey> keys;
  int mapViewAfter;
};

// Standing, each direction key closes the map, even at an edge where the dog cannot go. Within a
// step only the two keys of the axis being walked are read: walking right, Left closes the map but
// Up does not.
class MapClosing : public PlayScreenTest, public ::testing::WithParamInterface<MapKeyCase> {};

TEST_P(MapClosing, EveryDirectionKeyReadWhileHeldClosesTheMap) {
  setMaze({"......", "......", "......", "......", "......", "......"});
  const MapKeyCase m = GetParam();
  placeDog(m.cx, m.cy);
  // Both tables are indexed by moveDir, and entry 0 leaves a standing dog where it is.
  const int dx[] = {0, -1, 1, 0, 0};
  const int dy[] = {0, 0, 0, -1, 1};
  // Four pixels in, the coming frame neither starts nor ends the step: walking right from column
  // 2, x goes from 44 to 46. On arrival at a cell the keys of both axes could be read.
  game.play.dogX = static_cast<int16_t>(game.play.dogX + 4 * dx[m.moveDir]);
  game.play.dogY = static_cast<int16_t>(game.play.dogY + 4 * dy[m.moveDir]);
  game.play.moveDir = static_cast<int16_t>(m.moveDir);
  game.play.moving = m.moveDir != 0 ? 1 : 0;
  game.play.mapView = 1;
  for (GameKey k : m.keys) hold(k);
  const int16_t x = game.play.dogX;
  const int16_t y = game.play.dogY;
  frames(1);
  EXPECT_EQ(game.play.mapView, m.mapViewAfter) << m.name;
  // Only a dog that stood before and after the frame has to keep its place; a walking one moves.
  if (m.moveDir == 0 && game.play.moving == 0) {
    EXPECT_EQ(game.play.dogX, x);
    EXPECT_EQ(game.play.dogY, y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapClosing,
    ::testing::Values(MapKeyCase{"no key", 2, 2, 0, {}, 1},
                      MapKeyCase{"Left at column 0", 0, 2, 0, {GameKey::Left}, 0},
                      MapKeyCase{"Up at row 0", 2, 0, 0, {GameKey::Up}, 0},
                      MapKeyCase{"Right at the last column", 5, 2, 0, {GameKey::Right}, 0},
                      MapKeyCase{"Down at the last row", 2, 5, 0, {GameKey::Down}, 0},
                      MapKeyCase{"Right, walking right", 2, 2, 2, {GameKey::Right}, 0},
                      MapKeyCase{"Left, walking right", 2, 2, 2, {GameKey::Left}, 0},
                      MapKeyCase{"Up, walking right", 2, 2, 2, {GameKey::Up}, 1},
                      MapKeyCase{"Down, walking left", 2, 2, 1, {GameKey::Down}, 1},
                      MapKeyCase{"Left, walking down", 2, 2, 4, {GameKey::Left}, 1},
                      MapKeyCase{"Up, walking down", 2, 2, 4, {GameKey::Up}, 0}),
    zdtest::CaseName());

TEST_F(PlayScreenTest, ButtonAWithLeftHeldShowsTheMapForOneFrame) {
  setMaze({"####", "#..#", "####"});
  placeDog(1, 1);
  hold(GameKey::Left);
  hold(GameKey::ButtonA);
  frames(1);
  // Left is held and would close the map, so 1 here means that ButtonA takes effect after Left
  // within the frame.
  EXPECT_EQ(game.play.mapView, 1);
  frames(1);
  // Left closes it now, and ButtonA, though still held, does not open it again.
  EXPECT_EQ(game.play.mapView, 0);
  EXPECT_EQ(pixel(85, 85), dogColour(0, 0, 0)) << "the second frame shows the map";
}

TEST_F(PlayScreenTest, ButtonAIsNotTakenDuringAFight) {
  setMaze({"####", "#..#", "####"});
  placeDog(1, 1);
  addSpider(0, 300, 300, 5, 50);
  game.SpiderTable[0].active = 0;
  game.play.fightTicks = 1;
  hold(GameKey::ButtonA);
  frames(1);
  EXPECT_EQ(game.play.mapView, 0);
  // The press is still waiting in the latch, so it was left unread and not merely without effect.
  EXPECT_TRUE(takePress(GameKey::ButtonA));
}

// ---- digging ---------------------------------------------------------------------------

struct DigCase {
  // The cell left of the dog and what it carries, then the state after one frame with Left held.
  // points of 0 means that nothing was taken.
  char cell;
  int energy;
  int poison;
  uint8_t cellAfter;
  int energyAfter;
  int poisonAfter;
  int points;
  int bones;
};

void PrintTo(const DigCase& c, std::ostream* os) {
  *os << cellWord(c.cell) << ", energy " << c.energy << ", poison " << c.poison;
}

class DigOut : public PlayScreenTest, public ::testing::WithParamInterface<DigCase> {};

TEST_P(DigOut, TakesWhatTheRuleAllowsAndSoundsOnlyThen) {
  const DigCase d = GetParam();
  // The cell under test is in column 1 and the dog on the floor in column 2, which is why its x
  // must stay 40.
  const std::string row = std::string("#") + d.cell + ".#";
  setMaze({"####", row, "####"});
  placeDog(2, 1);
  game.play.energy = static_cast<int16_t>(d.energy);
  game.play.poisonCarried = static_cast<int16_t>(d.poison);
  game.play.score = 500;
  hold(GameKey::Left);
  frames(1);
  EXPECT_EQ(mazeCell(1, 1), d.cellAfter);
  EXPECT_EQ(game.play.energy, d.energyAfter);
  EXPECT_EQ(game.play.poisonCarried, d.poisonAfter);
  EXPECT_EQ(game.play.score, 500 + d.points);
  EXPECT_EQ(game.play.bonesFound, d.bones);
  // The pickup sound goes with the points: a wall, an emptied cell and a refused find stay silent.
  EXPECT_EQ(soundsPlayed(kPickupClip), d.points != 0 ? 1 : 0);
  EXPECT_EQ(game.play.dogX, 40) << "the dog never moves into the dug cell";
  EXPECT_EQ(game.play.moving, 0);
}

// Food adds 30 up to a limit of 135, so 120 and 134 both end at 135, and at 135 the food is left
// in place. A bone is taken at any energy. Poison is taken only while none is carried.
INSTANTIATE_TEST_SUITE_P(Table, DigOut,
                         ::testing::Values(DigCase{'f', 120, 0, Emptied, 135, 0, 15, 0},
                                           DigCase{'f', 100, 0, Emptied, 130, 0, 15, 0},
                                           DigCase{'f', 134, 0, Emptied, 135, 0, 15, 0},
                                           DigCase{'f', 135, 0, Food, 135, 0, 0, 0},
                                           DigCase{'b', 135, 0, Emptied, 135, 0, 100, 1},
                                           DigCase{'p', 135, 0, Emptied, 135, 1, 30, 0},
                                           DigCase{'p', 135, 1, Poison, 135, 1, 0, 0},
                                           DigCase{'e', 100, 0, Emptied, 100, 0, 0, 0},
                                           DigCase{'#', 100, 0, Wall, 100, 0, 0, 0}),
                         zdtest::CaseName());

// ---- the end of a level ---------------------------------------------------------------

class LastBone : public PlayScreenTest, public ::testing::WithParamInterface<bool> {};

// The sixth bone ends the level: 100 points for the bone and 1000 for the level on top of 40, and
// level 3 becomes 4. With ButtonB held all of this still counts, and only the next screen differs.
TEST_P(LastBone, FinishesTheLevelInTheSameFrameButButtonBWins) {
  setMaze({"####", "#b.#", "####"});
  placeDog(2, 1);
  game.play.level = 3;
  game.play.bonesFound = 5;
  game.play.score = 40;
  hold(GameKey::Left);
  if (GetParam()) hold(GameKey::ButtonB);
  frames(1);
  EXPECT_EQ(game.play.bonesFound, 6);
  EXPECT_EQ(game.play.score, 40 + 100 + 1000);
  EXPECT_EQ(game.play.level, 4);
  EXPECT_EQ(game.currentScreen, GetParam() ? ScreenId::Menu : ScreenId::WellDone);
}

INSTANTIATE_TEST_SUITE_P(ButtonB, LastBone, ::testing::Bool(), zdtest::CaseName{"ButtonB held"});

TEST_F(PlayScreenTest, ButtonBLeadsToTheMenuDuringAFight) {
  setMaze({"####", "#..#", "####"});
  placeDog(1, 1);
  // The same fight state that holds back ButtonA; ButtonB has to work all the same.
  game.play.fightTicks = 1;
  hold(GameKey::ButtonB);
  frames(1);
  EXPECT_EQ(game.currentScreen, ScreenId::Menu);
}

// ---- the walking animation --------------------------------------------------------------

struct AnimationCase {
  int ticksBefore;
  std::vector<int> frames;  // animFrame after each frame of a walk to the right
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << "rest " << c.ticksBefore; }

class WalkAnimation : public PlayScreenTest, public ::testing::WithParamInterface<AnimationCase> {};

// Walking right alternates between 6 and 7. From a count of 0 the picture flips in frames 4, 8 and
// 12. After a rest of 10 the count is already past its limit, so frame 2 flips, then 6 and 10.
// Frame 11 starts the next step and sets 6 again without restarting the count, which is why the
// first case still flips in frame 12.
TEST_P(WalkAnimation, FlipsEveryFourthFrameAndAtOnceAfterALongRest) {
  setMaze({"########", "#......#", "########"});
  placeDog(1, 1);
  // A picture of another direction, so the 6 in the first frame must come from the start of the
  // walk.
  game.play.animFrame = 4;
  game.play.animTicks = static_cast<int16_t>(GetParam().ticksBefore);
  hold(GameKey::Right);
  std::vector<int> seen;
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    frames(1);
    seen.push_back(game.play.animFrame);
  }
  EXPECT_EQ(seen, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Rests, WalkAnimation,
                         ::testing::Values(AnimationCase{0, {6, 6, 6, 7, 7, 7, 7, 6, 6, 6, 6, 7}},
                                           AnimationCase{10, {6, 7, 7, 7, 7, 6, 6, 6, 6, 7, 6, 6}}),
                         zdtest::CaseName());

}  // namespace
}  // namespace playTest
