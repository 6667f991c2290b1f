// Starting a fight at a contact, and the exchange of blows until one side is spent.
#include "game/fights.h"

#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "scores/highScoreTable.h"
#include "scores/playScore.h"
#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {

constexpr int kReach = 20;
constexpr int kTicksPerBlow = 3;
constexpr int kTenthEntry = kHighScoreEntries - 1;

// 1 to 3, the weight of one blow.
int blowWeight() { return gameRandom() % 3 + 1; }

// Energy spent: the name entry when the score beats the tenth, else the table.
void endGame() {
  game.play.fightTicks = 0;
  game.play.energy = 0;
  game.play.showFinalScore = 1;
  ++game.gamesOutOfEnergy;
  if (game.play.score > entryScore(game.HighScoreTable[kTenthEntry])) {
    clearEnteredName();
    game.currentScreen = ScreenId::NewHighScore;
  } else {
    game.currentScreen = ScreenId::HighScores;
  }
}

// The spider is beaten; poison carried is used up by the win.
void winFight() {
  game.play.fightTicks = 0;
  if (game.play.poisonCarried > 0) --game.play.poisonCarried;
}

// One blow: poison makes the dog's blows likelier.
void strikeBlow(Spider& spider) {
  const int roll = gameRandom() % (game.play.poisonCarried + 2);
  if (roll != 0) {
    const int d = blowWeight();
    spider.strength = static_cast<int16_t>(spider.strength - d);
    addScore(d);
  } else {
    playSound(hurtSound);
    game.play.energy = static_cast<int16_t>(game.play.energy - blowWeight());
  }
}

}  // namespace

void checkContact(int i) {
  if (game.play.fightTicks != 0) return;
  Spider& spider = game.SpiderTable[i];
  if (spider.x < game.play.dogX - kReach || spider.x > game.play.dogX + kReach) return;
  if (spider.y < game.play.dogY - kReach || spider.y > game.play.dogY + kReach) return;
  // Walls do not matter; the spider leaves the maze for good.
  game.play.fightTicks = 1;
  game.play.fightSpider = static_cast<int16_t>(i);
  spider.active = 0;
  game.play.mapView = 0;
}

void fightExchange() {
  ++game.play.fightTicks;
  if (game.play.fightTicks <= kTicksPerBlow) return;
  game.play.fightTicks = 1;
  Spider& spider = game.SpiderTable[game.play.fightSpider];
  strikeBlow(spider);
  if (game.play.energy < 1) {
    endGame();
  } else if (spider.strength < 1) {
    winFight();
  }
}
