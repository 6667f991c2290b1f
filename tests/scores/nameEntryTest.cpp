// The name entry: the keyboard's typing, its cursor and slides, and filing.
#include <fstream>
#include <iterator>

#include "core/screens.h"
#include "game/playState.h"
#include "scores/highScoreTable.h"
#include "scores/nameEntry.h"
#include "screens/frontTestKit.h"
#include "support/caseNames.h"

using namespace front;

namespace {

using zdtest::operator<<;

// A place on the keyboard grid, row 0 at the top. The tests put its highlight at pixel (4 + 16 *
// column, 78 + 20 * row), so (1, 0) is the Q at (4, 98).
struct Place {
  int32_t row;
  int32_t column;
};

class NameEntryTest : public FrontTest {
 protected:
  // The keyboard's cursor, slides, shift and caps outlive a visit to the screen, so they are
  // zeroed here or one test would start where the last one stopped. The score of 500 beats every
  // default entry (100 down to 10), so a test that finishes without choosing a score files at the
  // top.
  void SetUp() override {
    FrontTest::SetUp();
    setDefaultHighScores();
    clearEnteredName();
    game.keyColumn = game.keyRow = game.slideX = game.slideY = game.shiftOn = game.capsOn = 0;
    game.play.score = 500;
    game.currentScreen = ScreenId::NewHighScore;
  }

  // Start on the key at a place, the highlight at rest there.
  static void typeAt(Place place) {
    game.keyRow = place.row;
    game.keyColumn = place.column;
    // A Start pressed while the highlight slides is dropped, so a leftover slide would swallow the
    // key.
    game.slideX = game.slideY = 0;
    keyDown(GameKey::Start);
    newHighScoreFrame();
    // Releasing the key lets the next call make a new press; a Start that is merely held does not
    // type again.
    keyUp(GameKey::Start);
  }

  // Cut by the stored length and not at the first NUL, so a length that disagrees with the
  // characters shows up in the comparison.
  static std::string typedName() {
    return std::string(game.nameBuffer, static_cast<size_t>(game.nameLength));
  }

  // Finishing the entry saves the table into this folder, and Filing reads it back from there.
  DataFolder folder;
};

// Rows 0 to 3 hold characters. Row 4 holds four command keys on the even columns 0, 2, 4 and 6,
// each two columns from the next.
constexpr Place kQ{1, 0};
constexpr Place kW{1, 1};
constexpr Place kDot{3, 7};
constexpr Place kSpace{4, 0};
constexpr Place kBack{4, 2};
constexpr Place kShift{4, 4};
constexpr Place kCaps{4, 6};

struct TypingCase {
  const char* what;
  std::vector<Place> keys;
  const char* expected;
};

class Typing : public NameEntryTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, GivesTheName) {
  for (Place place : GetParam().keys) typeAt(place);
  EXPECT_EQ(typedName(), GetParam().expected);
  // The bytes past the name stay NUL.
  for (int i = game.nameLength; i < kNameBufferBytes; ++i) EXPECT_EQ(game.nameBuffer[i], '\0') << i;
}

// Shift is used up by the next character but not by a space or an empty place, and pressing caps
// drops it: in shift, caps, caps, q a surviving shift would give "Q". The digits case types ten
// characters, exactly as many as a name may have.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(
        TypingCase{"Plain", {kQ, kW}, "qw"},
        TypingCase{"ShiftTakesOneCharacter", {kShift, kQ, kW}, "Qw"},
        TypingCase{"ShiftTwiceCancels", {kShift, kShift, kQ}, "q"},
        TypingCase{"CapsLocks", {kCaps, kQ, kW}, "QW"},
        TypingCase{"CapsTwiceUnlocks", {kCaps, kQ, kCaps, kW}, "Qw"},
        TypingCase{"CapsClearsAPendingShift", {kShift, kCaps, kCaps, kQ}, "q"},
        TypingCase{
            "CapsShiftsTheDigits",
            {kCaps, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}},
            "!@#$%^&*()"},
        TypingCase{"DotAndComma", {kDot, kShift, kDot}, ".,"},
        TypingCase{"SpaceIsTyped", {kQ, kSpace, kW}, "q w"},
        TypingCase{"SpaceLeavesShiftPending", {kShift, kSpace, kQ}, " Q"},
        TypingCase{"BackspaceRemovesTheLast", {kQ, kW, kBack}, "q"},
        TypingCase{"BackspaceOnEmptyDoesNothing", {kBack, kQ}, "q"},
        TypingCase{"EmptyPlacesTypeNothing", {{2, 9}, {3, 8}, {3, 9}, kQ}, "q"},
        TypingCase{"EmptyPlaceKeepsShift", {kShift, {2, 9}, kQ}, "Q"}),
    zdtest::CaseName());

// The click answers the key press, not its effect: a backspace with nothing to remove and a place
// without a character sound the same as a typed q.
TEST_F(NameEntryTest, EveryStartAtRestClicksWhetherOrNotItTypes) {
  const int mark = headlessSoundCallCount();
  typeAt(kBack);   // empty name
  typeAt({2, 9});  // empty place
  typeAt(kQ);
  EXPECT_EQ(soundsSince(mark), (std::vector<int>{kClick, kClick, kClick}));
  EXPECT_EQ(typedName(), "q");
}

TEST_F(NameEntryTest, TheEleventhCharacterIsRefusedWithAClick) {
  for (int i = 0; i < 10; ++i) typeAt(kQ);
  ASSERT_EQ(game.nameLength, 10);
  const int mark = headlessSoundCallCount();
  // Shift still works on a full name. The W after it and then the space are both refused, which
  // leaves the shift set and byte 10 NUL.
  typeAt(kShift);
  typeAt(kW);
  typeAt(kSpace);
  EXPECT_EQ(typedName(), "qqqqqqqqqq");
  EXPECT_EQ(game.nameBuffer[10], '\0');
  EXPECT_EQ(game.shiftOn, 1);  // a refused character does not use up the shift
  EXPECT_EQ(soundsSince(mark), (std::vector<int>{kClick, kClick, kClick}));
}

// The frame draws the name line first and handles keys afterwards, so a typed character appears
// one frame late. The underscore marks the end of the name.
TEST_F(NameEntryTest, TheNameLineShowsTheNameBeforeThisFramesKeysAndTheMark) {
  typeAt(kQ);
  EXPECT_EQ(readSmallText(60, 40, kYellow), "_");  // the q came after the line was drawn
  newHighScoreFrame();
  EXPECT_EQ(readSmallText(60, 40, kYellow), "q_");
  EXPECT_EQ(readSmallText(2, 40, kYellow), "Name :");
  EXPECT_EQ(readSmallText(2, 20, kYellow), "Your score :");
  EXPECT_EQ(readSmallText(110, 20, kYellow), "500");
}

TEST_F(NameEntryTest, KeysShowTheSetInUse) {
  newHighScoreFrame();
  // A key's character is read at (8 + 16 * column, 80 + 20 * row): the dot at row 3, column 7 is
  // at (120, 140).
  EXPECT_EQ(readSmallText(8, 80, kWhite, 1), "1");
  EXPECT_EQ(readSmallText(8 + 16 * 7, 140, kWhite, 1), ".");
  EXPECT_EQ(readSmallText(8 + 16 * 9, 120, kWhite, 1), "");  // empty place
  // The command row reads as one string because each label but the last is padded to four
  // characters.
  EXPECT_EQ(readSmallText(8, 160, kWhite), "Spc Bk  Shf Caps");
  game.capsOn = 1;
  newHighScoreFrame();
  EXPECT_EQ(readSmallText(8, 80, kWhite, 1), "!");
  EXPECT_EQ(readSmallText(8 + 16 * 7, 140, kWhite, 1), ",");
}

// Invert count of the 16 x 20 highlight: where it stands this frame.
Box highlightBox() { return boxOf(static_cast<uint16_t>(~kBackdrop), 60, 196); }

// After a move the slide holds the distance back to the old place, here -16, and shrinks by 4
// before each later drawing: 4 + 16 - 12 = 8, then 12, 16 and 20, where it rests.
TEST_F(NameEntryTest, TheHighlightStartsAtTheKeyItLeavesAndSlidesFourPixelsAFrame) {
  newHighScoreFrame();
  EXPECT_EQ(highlightBox().left, 4);
  EXPECT_EQ(highlightBox().top, 78);
  EXPECT_EQ(highlightBox().right, 19);
  EXPECT_EQ(highlightBox().bottom, 97);
  keyDown(GameKey::Right);
  newHighScoreFrame();  // moves to column 1, drawn still at column 0
  keyUp(GameKey::Right);
  EXPECT_EQ(game.keyColumn, 1);
  EXPECT_EQ(highlightBox().left, 4);
  std::vector<int> lefts;
  for (int frame = 0; frame < 5; ++frame) {
    newHighScoreFrame();
    lefts.push_back(highlightBox().left);
  }
  EXPECT_EQ(lefts, (std::vector<int>{8, 12, 16, 20, 20}));
}

// The frames for one move are its distance over 4 pixels: 16 / 4 = 4 for a column, 32 / 4 = 8
// between command keys, 20 / 4 = 5 for a row.
struct SlideCase {
  const char* what;
  Place from;
  GameKey key;
  Place firstStop;
  int framesPerMove;
};

class HeldSlides : public NameEntryTest, public ::testing::WithParamInterface<SlideCase> {};

// With the key held, the cursor moves again as soon as a slide has ended.
TEST_P(HeldSlides, MoveOnceEverySlide) {
  const SlideCase& c = GetParam();
  game.keyRow = c.from.row;
  game.keyColumn = c.from.column;
  keyDown(c.key);
  std::vector<int> moves;
  int32_t lastRow = game.keyRow;
  int32_t lastColumn = game.keyColumn;
  // Long enough for exactly three moves. With 4 frames a move they fall in frames 0, 4 and 8 of
  // 12: the frame that ends a slide already takes the held key again. Each starting place leaves
  // room for three moves before the edge.
  for (int frame = 0; frame < 3 * c.framesPerMove; ++frame) {
    newHighScoreFrame();
    if (game.keyRow != lastRow || game.keyColumn != lastColumn) moves.push_back(frame);
    // The size stays 1 until the second move, so the frame is compared too; the stop is checked
    // once, in the frame of the first move.
    if (moves.size() == 1 && frame == moves[0]) {
      EXPECT_EQ(game.keyRow, c.firstStop.row);
      EXPECT_EQ(game.keyColumn, c.firstStop.column);
    }
    lastRow = game.keyRow;
    lastColumn = game.keyColumn;
  }
  EXPECT_EQ(moves, (std::vector<int>{0, c.framesPerMove, 2 * c.framesPerMove}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSlides,
    ::testing::Values(SlideCase{"RightOneColumn", {0, 0}, GameKey::Right, {0, 1}, 4},
                      SlideCase{"LeftOneColumn", {2, 8}, GameKey::Left, {2, 7}, 4},
                      SlideCase{"RightOneCommandKey", {4, 0}, GameKey::Right, {4, 2}, 8},
                      SlideCase{"LeftOneCommandKey", {4, 6}, GameKey::Left, {4, 4}, 8},
                      SlideCase{"DownOneRow", {0, 3}, GameKey::Down, {1, 3}, 5},
                      SlideCase{"UpOneRow", {4, 6}, GameKey::Up, {3, 6}, 5}),
    zdtest::CaseName());

// The slides expected right after the move are old place minus new place in pixels: from (3, 7) to
// (4, 6) they are 16 * (7 - 6) = 16 and 20 * (3 - 4) = -20. A refused move leaves both 0.
struct StopCase {
  const char* what;
  Place from;
  GameKey key;
  Place expected;
  int32_t slideX;
  int32_t slideY;
};

class CursorStops : public NameEntryTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CursorStops, OneHeldFrameFromAPlace) {
  const StopCase& c = GetParam();
  game.keyRow = c.from.row;
  game.keyColumn = c.from.column;
  keyDown(c.key);
  newHighScoreFrame();
  EXPECT_EQ(game.keyRow, c.expected.row);
  EXPECT_EQ(game.keyColumn, c.expected.column);
  EXPECT_EQ(game.slideX, c.slideX);
  EXPECT_EQ(game.slideY, c.slideY);
}

// Going down to the command row, an odd column lands on the key to its left, and columns 8 and 9
// have no key below them, so the cursor stays. Empty places in the character rows can still be
// entered.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorStops,
    ::testing::Values(
        StopCase{"DownFromDotGoesDiagonallyToCaps", {3, 7}, GameKey::Down, {4, 6}, 16, -20},
        StopCase{"DownFromRowThreeColumnEight", {3, 8}, GameKey::Down, {3, 8}, 0, 0},
        StopCase{"DownFromRowThreeColumnNine", {3, 9}, GameKey::Down, {3, 9}, 0, 0},
        StopCase{"DownFromRowTwoColumnNine", {2, 9}, GameKey::Down, {3, 9}, 0, -20},
        StopCase{"DownFromOddColumnOntoSpc", {3, 1}, GameKey::Down, {4, 0}, 16, -20},
        StopCase{"DownFromEvenColumn", {3, 4}, GameKey::Down, {4, 4}, 0, -20},
        StopCase{"DownAtTheBottom", {4, 2}, GameKey::Down, {4, 2}, 0, 0},
        StopCase{"UpAtTheTop", {0, 5}, GameKey::Up, {0, 5}, 0, 0},
        StopCase{"RightStopsAtCaps", {4, 6}, GameKey::Right, {4, 6}, 0, 0},
        StopCase{"LeftStopsAtSpc", {4, 0}, GameKey::Left, {4, 0}, 0, 0},
        StopCase{"RightStopsAtColumnNine", {2, 9}, GameKey::Right, {2, 9}, 0, 0},
        StopCase{"RightIntoAnEmptyPlace", {3, 7}, GameKey::Right, {3, 8}, -16, 0}),
    zdtest::CaseName());

// Both slides shrink by 4 a frame: the 16 pixels across are done after 4 frames, the 20 down after
// 5, so the last frame moves straight down.
TEST_F(NameEntryTest, TheDiagonalSlideEndsWithTheRowSlide) {
  game.keyRow = 3;
  game.keyColumn = 7;
  keyDown(GameKey::Down);
  newHighScoreFrame();
  keyUp(GameKey::Down);
  int frames = 0;
  while (game.slideX != 0 || game.slideY != 0) {
    newHighScoreFrame();
    ++frames;
    // Ends the loop with a failure if a slide stops short of zero.
    ASSERT_LT(frames, 10);
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(highlightBox().left, 4 + 16 * 6);
  EXPECT_EQ(highlightBox().top, 78 + 20 * 4);
}

// Each direction acts on its own axis, so Left and Down together reach (2, 0) with both slides
// set.
TEST_F(NameEntryTest, SeveralHeldDirectionsActInOneFrame) {
  game.keyRow = 1;
  game.keyColumn = 1;
  keyDown(GameKey::Left);
  keyDown(GameKey::Down);
  newHighScoreFrame();
  EXPECT_EQ(game.keyColumn, 0);
  EXPECT_EQ(game.keyRow, 2);
  EXPECT_EQ(game.slideX, 16);
  EXPECT_EQ(game.slideY, -20);
}

TEST_F(NameEntryTest, AStartPressedDuringASlideIsLost) {
  game.keyRow = 1;
  keyDown(GameKey::Right);
  newHighScoreFrame();
  keyUp(GameKey::Right);
  const int mark = headlessSoundCallCount();
  keyDown(GameKey::Start);
  newHighScoreFrame();
  // The press is taken from the latch during the slide, not saved for its end. Start stays held
  // through the five frames below, which outlast the slide, and still neither types nor clicks.
  EXPECT_FALSE(pressLatched(GameKey::Start));
  for (int frame = 0; frame < 5; ++frame) newHighScoreFrame();
  EXPECT_EQ(game.nameLength, 0);
  EXPECT_TRUE(soundsSince(mark).empty());
}

// The move comes first and starts a slide, so the Start of the same frame types neither the key
// left nor the key reached.
TEST_F(NameEntryTest, AStartInTheFrameTheCursorMovesIsLost) {
  game.keyRow = 1;
  keyDown(GameKey::Right);
  keyDown(GameKey::Start);
  newHighScoreFrame();
  EXPECT_EQ(game.keyColumn, 1);
  EXPECT_EQ(game.nameLength, 0);
}

// ---- filing ---------------------------------------------------------------------

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FilingCase {
  const char* what;
  int16_t score;
  int place;  // -1: not filed
};

class Filing : public NameEntryTest, public ::testing::WithParamInterface<FilingCase> {};

// Spare bytes mark each old entry, so the test sees whole entries move.
TEST_P(Filing, PutsTheScoreAboveTheFirstEntryItBeatsAndSaves) {
  for (int i = 0; i < kHighScoreEntries; ++i)
    game.HighScoreTable[i].spare[0] = static_cast<uint8_t>(i + 1);
  HighScoreEntry before[kHighScoreEntries];
  std::memcpy(before, game.HighScoreTable, sizeof before);
  game.play.score = GetParam().score;
  for (Place place : {Place{1, 2}, Place{1, 0}, Place{2, 0}, Place{1, 3}}) typeAt(place);  // "eqar"
  keyDown(GameKey::ButtonA);
  // Taken after the typing, so the four clicks are left out and only the bark of finishing is
  // counted.
  const int mark = headlessSoundCallCount();
  newHighScoreFrame();

  EXPECT_EQ(soundsSince(mark), std::vector<int>{kBark});
  EXPECT_EQ(game.currentScreen, ScreenId::HighScores);
  // For a score of 90, p is 2: entries 0 and 1 stay, entry 2 is the new one, entries 3 to 9 are
  // the old 2 to 8, and the old tenth drops out.
  const int p = GetParam().place;
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const HighScoreEntry& now = game.HighScoreTable[i];
    if (p < 0 || i < p) {
      EXPECT_EQ(std::memcmp(&now, &before[i], sizeof now), 0) << "entry " << i;
    } else if (i == p) {
      EXPECT_EQ(std::string(now.name, 12), std::string("eqar\0\0\0\0\0\0\0\0", 12));
      EXPECT_EQ(entryScore(now), GetParam().score);
      // Filing writes only name and score, so the new entry keeps the spare bytes of the one it
      // pushed down: for p = 2 entries 2 and 3 both carry mark 3.
      EXPECT_EQ(now.spare[0], before[i].spare[0]);
    } else {
      EXPECT_EQ(std::memcmp(&now, &before[i - 1], sizeof now), 0) << "entry " << i;
    }
  }
  noteSaveResults();  // as the high-score frame after it does, waiting for the write
  const uint8_t* table = reinterpret_cast<const uint8_t*>(game.HighScoreTable);
  // The whole 200-byte table must be in the file even when the score was not filed, so finishing
  // saves either way.
  EXPECT_EQ(fileBytes(folder.scoreFile()), std::vector<uint8_t>(table, table + 200));
}

// The table holds 100, 90 and so on down to 10. A score must be greater than an entry to go above
// it: 90 passes the equal entry to index 2, and 10 finds no entry it beats.
INSTANTIATE_TEST_SUITE_P(Cases, Filing,
                         ::testing::Values(FilingCase{"TopScoreGoesFirst", 150, 0},
                                           FilingCase{"ATieGoesBelow", 90, 2},
                                           FilingCase{"JustAboveTheTenth", 11, 9},
                                           FilingCase{"EqualToTheTenthIsNotFiled", 10, -1},
                                           FilingCase{"NegativeIsNotFiled", -5, -1}),
                         zdtest::CaseName());

// All twelve bytes must be NUL, so nothing of the default name that stood in this entry may
// remain. ButtonB finishes just as ButtonA does.
TEST_F(NameEntryTest, AnEmptyNameIsFiledEmpty) {
  game.play.score = 1000;
  keyDown(GameKey::ButtonB);
  newHighScoreFrame();
  EXPECT_EQ(std::string(game.HighScoreTable[0].name, 12), std::string(12, '\0'));
  EXPECT_EQ(entryScore(game.HighScoreTable[0]), 1000);
  EXPECT_EQ(entryScore(game.HighScoreTable[1]), 100);
  EXPECT_EQ(game.currentScreen, ScreenId::HighScores);
}

TEST_F(NameEntryTest, ATenCharacterNameIsFiledWithTwoNuls) {
  for (int i = 0; i < 10; ++i) typeAt({0, i});
  game.play.score = 200;
  keyDown(GameKey::ButtonA);
  newHighScoreFrame();
  EXPECT_EQ(std::string(game.HighScoreTable[0].name, 12), std::string("1234567890\0\0", 12));
}

// Finishing is asked every frame, also mid-slide; A is taken before B.
TEST_F(NameEntryTest, FinishingWorksDuringASlideAndTakesAFirst) {
  keyDown(GameKey::Right);
  newHighScoreFrame();
  keyUp(GameKey::Right);
  // Makes sure the highlight is still sliding; otherwise the test would only repeat finishing at
  // rest.
  ASSERT_NE(game.slideX, 0);
  keyDown(GameKey::ButtonA);
  keyDown(GameKey::ButtonB);
  newHighScoreFrame();
  EXPECT_EQ(game.currentScreen, ScreenId::HighScores);
  EXPECT_TRUE(pressLatched(GameKey::ButtonB));
  EXPECT_EQ(entryScore(game.HighScoreTable[0]), 500);
}

TEST_F(NameEntryTest, KeyboardStateCarriesOverToTheNextVisit) {
  game.keyRow = 2;
  game.keyColumn = 5;
  game.capsOn = 1;
  keyDown(GameKey::ButtonA);
  newHighScoreFrame();
  keyUp(GameKey::ButtonA);
  // Clears the typed name only; the cursor and caps stay. Row 2, column 5 is the h, and the
  // capital H shows that both were kept.
  clearEnteredName();
  game.currentScreen = ScreenId::NewHighScore;
  typeAt({game.keyRow, game.keyColumn});
  EXPECT_EQ(typedName(), "H");
}

}  // namespace
