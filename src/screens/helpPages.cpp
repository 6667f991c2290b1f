// The three help pages: the rules, a key to the pictures, and the credits.
#include "screens/helpPages.h"

#include "gfx/blitters.h"
#include "gfx/text.h"
#include "gfx/textColours.h"
#include "shell/gameRandom.h"
#include "state/gameState.h"
#include "widgets/bottomBar.h"
#include "widgets/menuKeys.h"

// Every visit starts on the first page.

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr int kLineCount = 11;
constexpr int kLineChars = 21;  // 168 pixels: the lines fill the screen's width
constexpr int kLineX = 4;
constexpr int kFirstLineY = 20;
constexpr int kLineSpacing = 15;
constexpr int kLastPage = 2;

using PageText = const char* const[kLineCount];

constexpr PageText kRulesPage = {
    "  Help zelby-dog to  ", "collect all the bones", "Fight the spiders but",
    "  save your energy.  ", "Eat the dog food to  ", "increase your energy.",
    "Use poison to reduce ", "the spiders strength.", "      CONTROLS       ",
    "*Joypad move         ", "*Button A display map",
};

constexpr PageText kCreditsPage = {
    "  ENJOY THE GAME !   ", " Look out for more   ", "Zelby-Dog  Adventures",
    "                     ", "   Desktop edition   ", " The Zelby-Dog team  ",
    "   Browser edition   ", "   The same kennel   ", "                     ",
    "  zelbydog.example   ",  // ZD_DOMAIN of CMakeLists.txt
    "(c) Zelby-Dog makers ",
};

constexpr int textLength(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

constexpr bool allLinesFullWidth(const PageText& page) {
  for (const char* line : page) {
    if (textLength(line) != kLineChars) return false;
  }
  return true;
}

static_assert(allLinesFullWidth(kRulesPage), "rule lines are 21 characters");
static_assert(allLinesFullWidth(kCreditsPage), "credit lines are 21 characters");

void drawTextPage(const PageText& page) {
  for (int n = 0; n < kLineCount; ++n) {
    drawSmallText(page[n], kLineX, kFirstLineY + kLineSpacing * n, kWhite);
  }
}

// Tile indices are the cell codes Bone, Food and Poison. The spider and the
// dog take a fresh random frame every frame, so they twitch.
void drawPictureKey() {
  constexpr int kPictureX = 2;
  constexpr int kTextX = 30;
  drawTile(3, kPictureX, 20);
  drawSmallText("Collect 6 bones", kTextX, 20, kWhite);
  drawTile(2, kPictureX, 50);
  drawSmallText("Food will boost", kTextX, 50, kWhite);
  drawSmallText("your energy.", kTextX, 68, kWhite);
  drawTile(4, kPictureX, 90);
  drawSmallText("Poison will make", kTextX, 90, kWhite);
  drawSmallText("a spider weaker", kTextX, 108, kWhite);
  drawSmallText("in a fight.", kTextX, 126, kWhite);
  drawSpider(gameRandom() % kSpiderFrameCount, kPictureX, 150);
  drawSmallText("Nasty spiders.", kTextX, 150, kWhite);
  drawDog(gameRandom() % 2, kPictureX, 175, false);
  drawSmallText("Zelby-Dog the hero", kTextX, 175, kWhite);
}

void drawCurrentPage() {
  if (game.helpPage == 0) {
    drawTextPage(kRulesPage);
  } else if (game.helpPage == 1) {
    drawPictureKey();
  } else {
    drawTextPage(kCreditsPage);
  }
}

// No way back: the only way out is through all three pages.
void turnPage() {
  playSound(barkSound);
  if (game.helpPage == kLastPage) {
    game.currentScreen = ScreenId::Menu;
    game.helpPage = 0;
  } else {
    ++game.helpPage;
  }
}

}  // namespace

void helpFrame() {
  drawBackground(backdrop);
  drawTitle("HELP", 56, 4);
  drawCurrentPage();
  if (game.helpPage == kLastPage) {
    drawBottomBar("OK", 72);
  } else {
    drawBottomBar("NEXT PAGE", 16);
  }
  if (takeConfirmPress()) turnPage();
}
