// Nothing is allocated while play frames run: every operator new of this test
// program is counted, and frames of each kind must add none.
#include <gtest/gtest.h>

#include "game/playState.h"
#include "play/playFixture.h"
#include "shell/gameRandom.h"
#include "support/allocations/allocationCounter.h"

namespace playTest {
namespace {

// A level 8 game (150 spiders) walked, fought and mapped for a while.
TEST_F(PlayScreenTest, PlayFramesAllocateNothing) {
  seedGameRandom(99);
  setRandomSource(nullptr);
  game.play.level = 8;
  startLevel();
  const GameKey walk[] = {GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down};
  const long before = allocationsSoFar();
  for (int i = 0; i < 2000; ++i) {
    if (i % 40 == 0) hold(walk[(i / 40) % 4]);
    if (i % 40 == 30) letGo(walk[(i / 40) % 4]);
    if (i % 300 == 0) hold(GameKey::ButtonA);
    if (i % 300 == 1) letGo(GameKey::ButtonA);
    game.play.energy = kFullEnergy;
    frames(1);
  }
  EXPECT_EQ(allocationsSoFar() - before, 0);
}

}  // namespace
}  // namespace playTest
