// A whole level played through: a small player walks the real game (the real
// frame loop, keys through the machine's message queue) from the menu to the
// level-complete screen, and what it pressed, replayed by zelbydog-headless as
// an input script, gives the same game.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/gameCore.h"
#include "game/mazeGrid.h"
#include "platform/headless/headlessControl.h"
#include "script/inputScript.h"
#include "state/gameState.h"
#include "support/headlessRun.h"

namespace {

struct Step {
  int dx;
  int dy;
  GameKey key;
};
const Step kSteps[4] = {
    {-1, 0, GameKey::Left}, {1, 0, GameKey::Right}, {0, -1, GameKey::Up}, {0, 1, GameKey::Down}};

bool inMaze(int x, int y) {
  return x >= 0 && y >= 0 && x < game.play.mazeWidth && y < game.play.mazeHeight;
}

// The first key of a shortest walk over Floor from the dog's cell to a cell
// beside a niche holding `wanted`, or the key that digs it when the dog stands
// beside one.
bool nextKey(CellCode wanted, GameKey* key) {
  const int startX = game.play.dogX / 20;
  const int startY = game.play.dogY / 20;
  for (const Step& s : kSteps) {
    if (inMaze(startX + s.dx, startY + s.dy) && mazeCell(startX + s.dx, startY + s.dy) == wanted) {
      *key = s.key;
      return true;
    }
  }
  std::vector<int> firstKey(kMazeCells, -1);
  std::deque<int> queue{startX * 100 + startY};
  firstKey[queue.front()] = 4;
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    const int x = cell / 100;
    const int y = cell % 100;
    for (int k = 0; k < 4; ++k) {
      const int nx = x + kSteps[k].dx;
      const int ny = y + kSteps[k].dy;
      if (!inMaze(nx, ny)) continue;
      if (mazeCell(nx, ny) == wanted && firstKey[cell] != 4) {
        *key = kSteps[firstKey[cell]].key;
        return true;
      }
      if (mazeCell(nx, ny) != Floor || firstKey[nx * 100 + ny] != -1) continue;
      firstKey[nx * 100 + ny] = firstKey[cell] == 4 ? k : firstKey[cell];
      queue.push_back(nx * 100 + ny);
    }
  }
  return false;
}

std::vector<InputEvent> played;
bool keyDown[kGameKeyCount];

void setKey(GameKey key, bool down) {
  if (keyDown[static_cast<int>(key)] == down) return;
  keyDown[static_cast<int>(key)] = down;
  played.push_back(InputEvent{game.framesRun, down, key});
  headlessPostMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp,
                      game.keyCodes[static_cast<int>(key)]);
}

void releaseAll() {
  for (int k = 0; k < kGameKeyCount; ++k) setKey(static_cast<GameKey>(k), false);
}

// Decides the keys for the next frame from what this one left, as it is
// presented (before the drain that hands them to the next frame).
void player(int32_t) {
  releaseAll();
  if (game.currentScreen == ScreenId::Menu || game.currentScreen == ScreenId::SelectLevel) {
    if (game.framesRun % 4 == 0) setKey(GameKey::Start, true);
    return;
  }
  // Walk one cell at a time: press while standing, let go once the step runs.
  if (game.currentScreen != ScreenId::Play || game.play.fightTicks != 0 || game.play.moving != 0)
    return;
  // A hungry dog eats, and an unarmed one takes poison, before it digs on.
  GameKey key;
  if ((game.play.energy < 105 && nextKey(Food, &key)) ||
      (game.play.poisonCarried == 0 && nextKey(Poison, &key)) || nextKey(Bone, &key)) {
    setKey(key, true);
  }
}

TEST(PlayThrough, TheFirstLevelIsPlayedToTheLevelCompleteScreenAndReplaysTheSame) {
  ScratchFolder scratch;
  const std::string data = scratch.copyGameData();
  headlessReset();
  headlessSetDataFolder(data.c_str());
  CoreOptions options;
  options.seed = 5;
  options.framePresented = player;
  ASSERT_TRUE(coreStart(options));
  int32_t levelCompleteFrame = -1;
  const auto frameTurn = [] {
    while (const uint32_t wait = coreMsUntilFrameDue()) platformSleep(wait);
    return coreRunFrame();
  };
  while (game.framesRun < 6000 && frameTurn()) {
    if (game.currentScreen == ScreenId::WellDone) {
      levelCompleteFrame = game.framesRun - 1;
      break;
    }
    ASSERT_NE(ScreenId::NewHighScore, game.currentScreen)
        << "the dog lost a fight at frame " << game.framesRun;
    ASSERT_NE(ScreenId::HighScores, game.currentScreen)
        << "the dog lost a fight at frame " << game.framesRun;
  }
  const int16_t score = game.play.score;
  coreShutdown();
  ASSERT_GE(levelCompleteFrame, 0) << "no level-complete screen within 6000 frames";
  EXPECT_GE(score, 6 * 100 + 1000);

  // The replay goes on from the level-complete screen into the next level.
  std::string script = "seed 5\n";
  for (const InputEvent& event : played) script += formatInputEvent(event) + "\n";
  const int32_t confirm = levelCompleteFrame + 4;
  script += std::to_string(confirm) + " down Start\n" + std::to_string(confirm + 1) + " up Start\n";
  writeText(scratch.file("walk.txt"), script);
  const RunResult run =
      runHeadless({"--data", data, "--input", scratch.file("walk.txt"), "--state",
                   std::to_string(levelCompleteFrame) + ":" + scratch.file("end.json"), "--state",
                   std::to_string(confirm) + ":" + scratch.file("next.json")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  const nlohmann::json end = readJson(scratch.file("end.json"));
  EXPECT_EQ("WellDone", end["screen"]);
  EXPECT_EQ(1, end["play"]["level"]);
  EXPECT_EQ(6, end["play"]["bonesFound"]);
  EXPECT_EQ(score, end["play"]["score"]);

  const nlohmann::json next = readJson(scratch.file("next.json"));
  EXPECT_EQ("Play", next["screen"]);
  EXPECT_EQ(1, next["play"]["level"]);
  EXPECT_EQ(30u, next["maze"].size());
  EXPECT_EQ(0, next["play"]["bonesFound"]);
  EXPECT_EQ(135, next["play"]["energy"]);
  EXPECT_EQ(score, next["play"]["score"]) << "the score carries over";
}

}  // namespace
