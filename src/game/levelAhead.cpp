/*
 * Keeps a few slots, each with its own grids and LevelBuilder, and finds them again by maze side
 * and starting generator state. buildLevelsAhead finds or begins a slot for a wish and advances
 * it; takeLevelBuiltAhead looks up the same pair, finishes the build and copies it into the game.
 * A taken slot still matches until another wish claims it or prepareLevelsAhead clears it.
 */
#include "game/levelAhead.h"

#include <cstring>

#include "shell/gameRandom.h"
#include "state/gameState.h"

namespace {

// One level built ahead, and what it was begun from. A level is the same for
// the same side and generator state, so a build serves every level of its side.
struct AheadSlot {
  uint8_t grid[kMazeCells];
  uint16_t occupancy[kMazeCells];
  Spider spiders[kSpiderCapacity];
  uint32_t random;
  // The lookup key; it must stay as begun, because random moves on with each number the builder
  // draws.
  uint32_t randomBefore;
  int side;
  bool begun;
  bool done;
  LevelBuilder builder;
};

AheadSlot slots[kLevelsAheadAtMost];
int takenAhead = 0;

// Levels 8 and 9 both have side 100, so a build begun for one fits the other from an equal state.
bool holds(const AheadSlot& slot, int side, uint32_t randomState) {
  return slot.begun && slot.side == side && slot.randomBefore == randomState;
}

AheadSlot* slotHolding(int side, uint32_t randomState) {
  for (AheadSlot& slot : slots) {
    if (holds(slot, side, randomState)) return &slot;
  }
  return nullptr;
}

bool isWanted(const AheadSlot& slot, const LevelToBuild* levels, int count) {
  for (int i = 0; i < count; ++i) {
    if (holds(slot, levelSide(levels[i].level), levels[i].randomState)) return true;
  }
  return false;
}

// A slot that holds none of the wanted levels.
AheadSlot* freeSlot(const LevelToBuild* levels, int count) {
  for (AheadSlot& slot : slots) {
    if (!isWanted(slot, levels, count)) return &slot;
  }
  return nullptr;
}

void begin(AheadSlot& slot, const LevelToBuild& wanted) {
  slot.side = levelSide(wanted.level);
  slot.randomBefore = wanted.randomState;
  slot.random = wanted.randomState;
  slot.begun = true;
  slot.done = false;
  // The site points into this very slot, so a begun slot must not be copied or moved.
  slot.builder.begin(wanted.level,
                     {slot.grid, slot.occupancy, slot.spiders, &slot.random, 0, 0, 0, 0, 0, 0, 0});
}

}  // namespace

bool buildLevelsAhead(const LevelToBuild* levels, int count, int budget) {
  if (gameRandomIsReplaced()) return false;
  if (count > kLevelsAheadAtMost) count = kLevelsAheadAtMost;
  bool worked = false;
  for (int i = 0; i < count && budget > 0; ++i) {
    AheadSlot* slot = slotHolding(levelSide(levels[i].level), levels[i].randomState);
    if (slot == nullptr) {
      slot = freeSlot(levels, count);
      if (slot == nullptr) continue;  // the same level wanted twice
      begin(*slot, levels[i]);
    }
    if (slot->done) continue;
    worked = true;
    // advance lowers budget itself, so later wishes get only what earlier ones leave.
    slot->done = slot->builder.advance(budget);
  }
  return worked;
}

const LevelSite* takeLevelBuiltAhead(int level) {
  if (gameRandomIsReplaced()) return nullptr;
  AheadSlot* slot = slotHolding(levelSide(level), game.randomState);
  if (slot == nullptr) return nullptr;
  int budget = kWholeLevel;
  // Completes a half-built level in this call; a finished one returns at once.
  slot->done = slot->builder.advance(budget);
  std::memcpy(game.MazeGrid, slot->grid, sizeof slot->grid);
  std::memcpy(game.SpiderOccupancy, slot->occupancy, sizeof slot->occupancy);
  std::memcpy(game.SpiderTable, slot->spiders, sizeof slot->spiders);
  game.randomState = slot->random;
  ++takenAhead;
  // Points into the slot, so read it before the slot is begun again.
  return &slot->builder.site();
}

int levelsTakenAhead() { return takenAhead; }

void prepareLevelsAhead() {
  for (AheadSlot& slot : slots) slot = AheadSlot{};
}
