// Pictures kept between frames: whatever one was drawn from changes between
// two frames, the second frame shows what drawing afresh shows; and the
// checking mode stops a stale one.
#include <algorithm>
#include <string>
#include <vector>

#include "game/mazeGrid.h"
#include "game/mazeView.h"
#include "game/playState.h"
#include "game/statusPanel.h"
#include "gfx/keptPicture.h"
#include "scores/highScoreTable.h"
#include "scores/nameEntry.h"
#include "screens/frontTestKit.h"
#include "screens/helpPages.h"
#include "screens/levelSelect.h"
#include "screens/mainMenu.h"
#include "screens/wellDone.h"
#include "support/caseNames.h"

using namespace front;

namespace {

using Picture = std::vector<uint16_t>;

// The picture `frame` leaves on a frame of sentinel pixels.
Picture drawnBy(void (*frame)()) {
  std::fill(std::begin(game.FrameBuffer), std::end(game.FrameBuffer), uint16_t{0xFFFF});
  frame();
  return Picture(game.FrameBuffer, game.FrameBuffer + kFramePixels);
}

// "(x, y)" of the first pixel that differs, or "none".
std::string firstDifference(const Picture& a, const Picture& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin());
  if (at.first == a.end()) return "none";
  const long i = at.first - a.begin();
  return "(" + std::to_string(i % kFrameWidth) + ", " + std::to_string(i / kFrameWidth) + ")";
}

uint16_t secondAtlas[kAtlasWidth * kAtlasHeight];

// Each repaints pictures as a loader does, noting it.
void repaint(Image& image, uint16_t colour) {
  fillImage(image, colour);
  noteAssetsChanged();
}
void repaintAtlas() {
  for (int i = 0; i < kAtlasWidth * kAtlasHeight; ++i) BigFontAtlas[i] ^= 0x0420;
  noteAssetsChanged();
}
// The same glyphs in other colours at another address, as a reload may give.
void moveAtlas() {
  for (int i = 0; i < kAtlasWidth * kAtlasHeight; ++i) {
    secondAtlas[i] = static_cast<uint16_t>(BigFontAtlas[i] ^ 0x0081);
  }
  BigFontAtlas = secondAtlas;
  noteAssetsChanged();
}
void renumberGlyphs() {
  GlyphTable[static_cast<uint8_t>('3')] = GlyphTable[static_cast<uint8_t>('8')];
  noteAssetsChanged();
}

struct KeptCase {
  const char* name;
  void (*frame)();   // draws the frame that holds the kept picture
  void (*change)();  // between the two frames
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

void panelFrame() {
  game.currentScreen = ScreenId::Play;
  drawStatusPanel();
}
// A maze area of floor, with walls beyond its top and left edges in view.
void inMaze() {
  game.play.mazeWidth = 100;
  game.play.mazeHeight = 100;
}
void fullViewFrame() {
  inMaze();
  drawMazeView(-7, -13);
}
void mapViewFrame() {
  inMaze();
  drawMapView(-3, -11);
}
void digACell() { mazeCell(3, 4) = Bone; }
void levelSelectFrame() {
  game.currentScreen = ScreenId::SelectLevel;
  selectLevelFrame();
}
void highScoresScreenFrame() {
  game.currentScreen = ScreenId::HighScores;
  highScoresFrame();
}

// The moving parts held still, so that only the change moves the picture:
// the chase's dog at the left and its spider still off the screen, the
// swing at one angle, a page without the twitching pictures.
void nameEntryScreenFrame() {
  game.currentScreen = ScreenId::NewHighScore;
  newHighScoreFrame();
}
void menuScreenFrame() {
  game.currentScreen = ScreenId::Menu;
  game.chasePos = 10;
  game.chasePhase = 0;
  menuFrame();
}
void helpScreenFrame() {
  game.currentScreen = ScreenId::Help;
  helpFrame();
}
int16_t swingAngle = 90;
void wellDoneScreenFrame() {
  game.currentScreen = ScreenId::WellDone;
  game.bobAngle = swingAngle;
  wellDoneFrame();
}

const KeptCase kCases[] = {
    {"panel score", panelFrame, [] { game.play.score = 1238; }},
    {"panel bones needed", panelFrame, [] { game.play.bonesNeeded = 4; }},
    {"panel bones found", panelFrame, [] { game.play.bonesFound = 3; }},
    {"panel poison", panelFrame, [] { game.play.poisonCarried = 0; }},
    {"panel picture", panelFrame, [] { repaint(statusPanel, 0x3333); }},
    {"panel bone tile", panelFrame, [] { repaint(TileSet[Bone], 0x4444); }},
    {"panel niche tile", panelFrame, [] { repaint(TileSet[Emptied], 0x5555); }},
    {"panel poison tile", panelFrame, [] { repaint(TileSet[Poison], 0x6666); }},
    {"panel atlas", panelFrame, repaintAtlas},
    {"panel atlas moved", panelFrame, moveAtlas},
    {"panel glyph table", panelFrame, renumberGlyphs},
    {"full view wall tile", fullViewFrame, [] { repaint(TileSet[Wall], 0x4545); }},
    {"map view wall tile", mapViewFrame, [] { repaint(TileSet[Wall], 0x4646); }},
    {"map view a cell", mapViewFrame, digACell},
    {"full view a cell", fullViewFrame, digACell},
    {"level select selection", levelSelectFrame, [] { game.levelSelection = 4; }},
    {"level select backdrop", levelSelectFrame, [] { repaint(backdrop, 0x7777); }},
    {"level select atlas", levelSelectFrame, repaintAtlas},
    {"level select atlas moved", levelSelectFrame, moveAtlas},
    {"high scores backdrop", highScoresScreenFrame, [] { repaint(backdrop, 0x7777); }},
    {"high scores atlas", highScoresScreenFrame, repaintAtlas},
    {"high scores atlas moved", highScoresScreenFrame, moveAtlas},
    {"high scores lower row", highScoresScreenFrame,
     [] { setEntryScore(game.HighScoreTable[4], 4321); }},
    {"high scores final score", highScoresScreenFrame, [] { game.play.showFinalScore = 1; }},
    {"high scores final score value", highScoresScreenFrame,
     [] {
       game.play.showFinalScore = 1;
       highScoresScreenFrame();
       game.play.score = 4000;
     }},
    {"high scores bar", highScoresScreenFrame, [] { repaint(menuBar, 0x7777); }},
    {"name entry score", nameEntryScreenFrame, [] { game.play.score = 4000; }},
    {"name entry backdrop", nameEntryScreenFrame, [] { repaint(backdrop, 0x7777); }},
    {"name entry bar", nameEntryScreenFrame, [] { repaint(menuBar, 0x7777); }},
    {"name entry atlas", nameEntryScreenFrame, repaintAtlas},
    {"menu selection", menuScreenFrame, [] { game.menuSelection = 2; }},
    {"menu picture", menuScreenFrame, [] { repaint(menuBackground, 0x7777); }},
    {"menu bar", menuScreenFrame, [] { repaint(menuBar, 0x7777); }},
    {"menu atlas", menuScreenFrame, repaintAtlas},
    {"help page", helpScreenFrame, [] { game.helpPage = 2; }},
    {"help backdrop", helpScreenFrame, [] { repaint(backdrop, 0x7777); }},
    {"help bar", helpScreenFrame, [] { repaint(menuBar, 0x7777); }},
    {"help atlas", helpScreenFrame, repaintAtlas},
    {"level complete backdrop", wellDoneScreenFrame, [] { repaint(backdrop, 0x7777); }},
    {"level complete bar", wellDoneScreenFrame, [] { repaint(menuBar, 0x7777); }},
    {"level complete atlas moved", wellDoneScreenFrame, moveAtlas},
    {"level complete level", wellDoneScreenFrame, [] { game.play.level = 3; }},
    {"level complete swing", wellDoneScreenFrame, [] { swingAngle = 150; }},
};

class KeptPictureTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    useBefore_ = keptPictureUse();
    loadedAtlas_ = BigFontAtlas;
    setKeptPictureUse(KeptPictureUse::Keep);
    RandomScript::install({0x1234});
    setDefaultHighScores();
    fillImage(statusPanel, 0x2222);
    game.play.score = 1233;
    game.play.bonesNeeded = 6;
    game.play.bonesFound = 2;
    game.play.poisonCarried = 1;
    game.levelSelection = 3;
    swingAngle = 90;
    noteAssetsChanged();
  }
  void TearDown() override {
    setKeptPictureUse(useBefore_);
    BigFontAtlas = loadedAtlas_;  // released with the assets
    FrontTest::TearDown();
  }

 private:
  KeptPictureUse useBefore_ = KeptPictureUse::Keep;
  uint16_t* loadedAtlas_ = nullptr;
};

class KeptPictures : public KeptPictureTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptPictures, TheFrameAfterAChangeShowsWhatDrawingAfreshShows) {
  const Picture before = drawnBy(GetParam().frame);
  GetParam().change();
  const Picture kept = drawnBy(GetParam().frame);
  setKeptPictureUse(KeptPictureUse::Off);
  const Picture fresh = drawnBy(GetParam().frame);
  ASSERT_NE(firstDifference(before, fresh), "none") << "the change shows";
  EXPECT_EQ(firstDifference(kept, fresh), "none");
}

INSTANTIATE_TEST_SUITE_P(Ingredients, KeptPictures, ::testing::ValuesIn(kCases),
                         zdtest::CaseName());

// Drawn between frames, a picture moves nothing, and the next frame shows
// what drawing afresh shows.
struct AheadCase {
  const char* name;
  void (*frame)();
  void (*change)();  // between the frame before and the wait
  bool (*idle)();
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

const AheadCase kAheadCases[] = {
    {"high scores", highScoresScreenFrame, [] { setEntryScore(game.HighScoreTable[4], 4321); },
     highScoresIdle},
    {"name entry", nameEntryScreenFrame, [] { game.play.score = 4000; }, newHighScoreIdle},
    {"map view", mapViewFrame, digACell, [] { return prepareMapView(-3, -11); }},
    {"full view", fullViewFrame, digACell,
     [] {
       return prepareMazeView({-7, -13});
     }},
};

class DrawnAhead : public KeptPictureTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(DrawnAhead, LeavesTheFrameAsItWasAndIsWhatTheNextFrameShows) {
  GetParam().frame();
  GetParam().change();
  std::fill(std::begin(game.FrameBuffer), std::end(game.FrameBuffer), uint16_t{0x1357});
  const Picture waiting(game.FrameBuffer, game.FrameBuffer + kFramePixels);
  EXPECT_TRUE(GetParam().idle());
  EXPECT_EQ(firstDifference(waiting, Picture(game.FrameBuffer, game.FrameBuffer + kFramePixels)),
            "none");
  EXPECT_FALSE(GetParam().idle()) << "drawn once";
  const Picture kept = drawnBy(GetParam().frame);
  setKeptPictureUse(KeptPictureUse::Off);
  EXPECT_EQ(firstDifference(kept, drawnBy(GetParam().frame)), "none");
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawnAhead, ::testing::ValuesIn(kAheadCases), zdtest::CaseName());

// Pictures painted without telling the kept pictures: drawn again, the
// reuse differs, and the run stops naming the picture.
TEST_F(KeptPictureTest, TheCheckingModeStopsOnAStalePicture) {
  setKeptPictureUse(KeptPictureUse::Check);
  levelSelectFrame();
  levelSelectFrame();  // a reuse that agrees goes on
  fillImage(backdrop, 0x7777);
  EXPECT_DEATH(levelSelectFrame(), "kept picture \"level select\" is stale: at \\(0, 0\\)");
}

// The panel a new level's first frame shows, drawn while the level-complete
// screen waits: the frame is left as it was, and the first frame shows what
// drawing afresh shows.
TEST_F(KeptPictureTest, APanelDrawnAheadIsTheNewLevelsFirstPanel) {
  game.play.bonesFound = 6;  // the level just completed
  const Picture before = drawnBy([] { EXPECT_TRUE(prepareStatusPanelOfNewLevel()); });
  EXPECT_EQ(firstDifference(before, drawnBy([] {})), "none") << "the frame is left alone";
  EXPECT_FALSE(prepareStatusPanelOfNewLevel()) << "kept already";
  game.play.bonesFound = 0;
  game.play.poisonCarried = 0;
  const Picture kept = drawnBy(panelFrame);
  setKeptPictureUse(KeptPictureUse::Off);
  EXPECT_EQ(firstDifference(kept, drawnBy(panelFrame)), "none");
}

// The tiles the maze views draw from are kept too, and checked alike.
TEST_F(KeptPictureTest, TheCheckingModeStopsOnStaleMazeTiles) {
  setKeptPictureUse(KeptPictureUse::Check);
  fullViewFrame();
  mapViewFrame();  // a reuse that agrees goes on
  fillImage(TileSet[Wall], 0x4747);
  EXPECT_DEATH(fullViewFrame(), "prepared maze tile 1 is stale");
}

}  // namespace
