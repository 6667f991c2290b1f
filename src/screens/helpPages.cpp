// The three help pages: the rules, a key to the pictures, and the credits.
#include "screens/helpPages.h"

#include "gfx/assetCatalogue.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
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
// The key to the pictures: pictures down the left, their words beside them.
constexpr int kPictureX = 2;
constexpr int kKeyTextX = 30;
constexpr int kSpiderY = 150;
constexpr int kDogY = 175;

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

// Tile indices are the cell codes Bone, Food and Poison.
void drawPictureKey() {
  drawTile(3, kPictureX, 20);
  drawSmallText("Collect 6 bones", kKeyTextX, 20, kWhite);
  drawTile(2, kPictureX, 50);
  drawSmallText("Food will boost", kKeyTextX, 50, kWhite);
  drawSmallText("your energy.", kKeyTextX, 68, kWhite);
  drawTile(4, kPictureX, 90);
  drawSmallText("Poison will make", kKeyTextX, 90, kWhite);
  drawSmallText("a spider weaker", kKeyTextX, 108, kWhite);
  drawSmallText("in a fight.", kKeyTextX, 126, kWhite);
  drawSmallText("Nasty spiders.", kKeyTextX, kSpiderY, kWhite);
  drawSmallText("Zelby-Dog the hero", kKeyTextX, kDogY, kWhite);
}

// The spider and the dog take a fresh random frame every frame, so they
// twitch. Nothing else reaches their boxes, so they go over the kept page.
void drawPictureKeySprites() {
  drawSpider(gameRandom() % kSpiderFrameCount, kPictureX, kSpiderY);
  drawDog(gameRandom() % 2, kPictureX, kDogY, false);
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

void drawPage() {
  drawBackground(backdrop);
  drawTitle("HELP", 56, 4);
  drawCurrentPage();
  if (game.helpPage == kLastPage) {
    drawBottomBar("OK", 72);
  } else {
    drawBottomBar("NEXT PAGE", 16);
  }
}

// A page changes only with the page turned: each is kept, while the
// backdrop and the bar cover the frame.
KeptPictureSet<0, kFrameHeight, kLastPage + 1> kept("help page");

bool keepable() {
  return backdrop.pixels != nullptr && menuBar.pixels != nullptr && game.helpPage >= 0 &&
         game.helpPage <= kLastPage;
}

void drawOrCopyPage() {
  if (keepable()) {
    kept.show(game.helpPage, {{game.helpPage}}, drawPage);
  } else {
    drawPage();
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

void prepareHelpPages() {
  const int16_t shown = game.helpPage;
  for (game.helpPage = 0; game.helpPage <= kLastPage; ++game.helpPage) drawOrCopyPage();
  game.helpPage = shown;
}

void helpFrame() {
  drawOrCopyPage();
  if (game.helpPage == 1) drawPictureKeySprites();
  if (takeConfirmPress()) turnPage();
}
