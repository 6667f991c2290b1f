// Starting a fight at a contact, and the exchange of blows until one side is spent.
#include "game/fights.h"

#include "game/playState.h"
#include "game/score.h"
#include "gfx/assetCatalogue.h"
#include "scores/highScoreTable.h"
#include "shell/gameRandom.h"
#include "shell/screens.h"

namespace {

constexpr int kReach = 20;
constexpr int kTicksPerBlow = 3;
constexpr int kTenthEntry = kHighScoreEntries - 1;

// 1 to 3, the weight of one blow.
int blowWeight() {
  return gameRandom() % 3 + 1;
}

// Energy spent: the name entry when the score beats the tenth, else the table.
void endGame() {
  play.fightTicks = 0;
  play.energy = 0;
  play.showFinalScore = 1;
  if (play.score > entryScore(HighScoreTable[kTenthEntry])) {
    clearEnteredName();
    currentScreen = ScreenId::NewHighScore;
  } else {
    currentScreen = ScreenId::HighScores;
  }
}

// The spider is beaten; poison carried is used up by the win.
void winFight() {
  play.fightTicks = 0;
  if (play.poisonCarried > 0) --play.poisonCarried;
}

// One blow: poison makes the dog's blows likelier.
void strikeBlow(Spider& spider) {
  const int roll = gameRandom() % (play.poisonCarried + 2);
  if (roll != 0) {
    const int d = blowWeight();
    spider.strength = static_cast<int16_t>(spider.strength - d);
    addScore(d);
  } else {
    playSound(hurtSound);
    play.energy = static_cast<int16_t>(play.energy - blowWeight());
  }
}

}  // namespace

void checkContact(int i) {
  if (play.fightTicks != 0) return;
  Spider& spider = SpiderTable[i];
  if (spider.x < play.dogX - kReach || spider.x > play.dogX + kReach) return;
  if (spider.y < play.dogY - kReach || spider.y > play.dogY + kReach) return;
  // Walls do not matter; the spider leaves the maze for good.
  play.fightTicks = 1;
  play.fightSpider = static_cast<int16_t>(i);
  spider.active = 0;
  play.mapView = 0;
}

void fightExchange() {
  ++play.fightTicks;
  if (play.fightTicks <= kTicksPerBlow) return;
  play.fightTicks = 1;
  Spider& spider = SpiderTable[play.fightSpider];
  strikeBlow(spider);
  if (play.energy < 1) {
    endGame();
  } else if (spider.strength < 1) {
    winFight();
  }
}
