// Nothing is allocated while play frames run: every operator new of this test
// program is counted, and frames of each kind must add none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/playState.h"
#include "play/playFixture.h"
#include "shell/gameRandom.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace playTest {
namespace {

// A level 8 game (150 spiders) walked, fought and mapped for a while.
TEST_F(PlayScreenTest, PlayFramesAllocateNothing) {
  seedGameRandom(99);
  setRandomSource(nullptr);
  game.play.level = 8;
  startLevel();
  const GameKey walk[] = {GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down};
  const long before = allocations.load();
  for (int i = 0; i < 2000; ++i) {
    if (i % 40 == 0) hold(walk[(i / 40) % 4]);
    if (i % 40 == 30) letGo(walk[(i / 40) % 4]);
    if (i % 300 == 0) hold(GameKey::ButtonA);
    if (i % 300 == 1) letGo(GameKey::ButtonA);
    game.play.energy = kFullEnergy;
    frames(1);
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace playTest
