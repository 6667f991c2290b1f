// Everything that changes while the game runs, in one list. Every subsystem
// keeps its variables here under the names the game's rules give them; the
// state dump, the per-frame hash and the test fixtures all walk this list, so
// a field added here is dumped, hashed and reset without further work.
// Read-only data loaded at start-up (pictures, fonts, clips) lives in gfx/.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// ---- sizes the state is built from ---------------------------------------------

constexpr int kFrameWidth = kDisplayWidth;
constexpr int kFrameHeight = kDisplayHeight;
constexpr int kFramePixels = kFrameWidth * kFrameHeight;

constexpr int kMazeCapacity = 100;
constexpr int kMazeCells = kMazeCapacity * kMazeCapacity;

constexpr int kSpiderCapacity = 150;

constexpr int kHighScoreEntries = 10;
constexpr int kNameBufferBytes = 20;
// More than a name's worth of typed characters per frame is more than anyone
// types in 31 ms.
constexpr int kTypedCapacity = 16;

// ---- the types of the fields -------------------------------------------------------

enum class ScreenId : int8_t { Play, HighScores, Menu, NewHighScore, Help, SelectLevel, WellDone };
constexpr int kScreenCount = 7;
static_assert(static_cast<int>(ScreenId::WellDone) + 1 == kScreenCount, "a count for every screen");

enum class GameKey : uint8_t { Up, Down, Left, Right, ButtonA, ButtonB, ButtonC, Start };
constexpr int kGameKeyCount = 8;

struct KeyLatch {
  uint8_t heldCell[kGameKeyCount];      // Left, Right, Up, Down
  uint8_t pressedCell[kGameKeyCount];   // ButtonA, ButtonB, ButtonC, Start
  uint8_t releasedCell[kGameKeyCount];  // Up, Down
};

// The largest score there is: play keeps it in 16 signed bits, and the
// high-score file holds nothing larger.
constexpr int kLargestScore = INT16_MAX;

// The field lists are laid out by hand, a few to a line.
// clang-format off
// FIELD(type, name) for every field of PlayState.
#define ZD_PLAY_STATE_FIELDS(FIELD)                                                          \
  FIELD(int16_t, level) FIELD(int16_t, mazeWidth) FIELD(int16_t, mazeHeight)                 \
  FIELD(int16_t, bonesNeeded) FIELD(int16_t, bonesFound) FIELD(int16_t, foodCount)           \
  FIELD(int16_t, poisonCount) FIELD(int16_t, spiderCount) FIELD(int16_t, score)              \
  FIELD(int16_t, energy) FIELD(int16_t, poisonCarried) FIELD(int16_t, dogX)                  \
  FIELD(int16_t, dogY) FIELD(int16_t, cameraX) FIELD(int16_t, cameraY)                       \
  FIELD(int16_t, moveDir) FIELD(int16_t, moving) FIELD(int16_t, animFrame)                   \
  FIELD(int16_t, animTicks) FIELD(int16_t, mapView) FIELD(int16_t, fightTicks)               \
  FIELD(int16_t, fightSpider) FIELD(uint8_t, showFinalScore)

// FIELD(type, name) for every field of Spider.
#define ZD_SPIDER_FIELDS(FIELD)                                                              \
  FIELD(int16_t, x) FIELD(int16_t, y) FIELD(int16_t, direction) FIELD(int16_t, active)       \
  FIELD(int16_t, stepTimer) FIELD(int16_t, strength)

// clang-format on

#define ZD_DECLARE_MEMBER(type, name) type name;

struct PlayState {
  ZD_PLAY_STATE_FIELDS(ZD_DECLARE_MEMBER)
};

struct Spider {
  ZD_SPIDER_FIELDS(ZD_DECLARE_MEMBER)
};

// One entry as stored in the file: 20 bytes, score little-endian.
struct HighScoreEntry {
  char name[12];
  uint8_t score[4];
  uint8_t spare[4];
};
static_assert(sizeof(HighScoreEntry) == 20, "an entry is 20 bytes on file");

// How a field shows in the state dump: as its value, as the maze's rows of
// digits, as rows of numbers (a per-cell grid), or not at all (the picture,
// which has its own hash and screenshots).
enum class FieldShape : uint8_t { Value, MazeRows, GridRows, Picture };

// ---- the list -------------------------------------------------------------------------

// FIELD(type, name, dimensions): dumped under its own name as its value;
// NAMED(type, name, dimensions, dump name): under another name;
// SHAPED(type, name, dimensions, dump name, shape): in another shape.
// clang-format off
// By subsystem; a note says when a field outlives the screen or game that sets it.
#define ZD_GAME_STATE_FIELDS(FIELD, NAMED, SHAPED)                                         \
  /* shell: screen dispatch, pacing, keys, random generator, window */                     \
  NAMED(ScreenId, currentScreen, , "screen")                                               \
  FIELD(int8_t, quitRequested, )                                                           \
  FIELD(uint32_t, lastFrameTick, )                                                         \
  FIELD(int32_t, framesRun, )                                                              \
  FIELD(KeyLatch, keyLatch, )                                                              \
  FIELD(char, typedCharacters, [kTypedCapacity])                                           \
  FIELD(int32_t, typedCount, )                                                             \
  FIELD(int32_t, typedTaken, )                                                             \
  FIELD(uint16_t, keyCodes, [kGameKeyCount])                                               \
  FIELD(uint32_t, randomState, )                                                           \
  FIELD(bool, windowExists, )                                                              \
  FIELD(int32_t, displayXPitch, )                                                          \
  FIELD(int32_t, displayYPitch, )                                                          \
  FIELD(bool, frameBufferAlive, )                                                          \
  SHAPED(uint16_t, FrameBuffer, [kFramePixels], "picture", Picture)                        \
  /* game: the level in play, its maze and spiders */                                      \
  FIELD(PlayState, play, )                                                                 \
  /* never reset: games that ended for want of energy since start-up */                    \
  FIELD(int32_t, gamesOutOfEnergy, )                                                       \
  NAMED(Spider, SpiderTable, [kSpiderCapacity], "spiders")                                 \
  SHAPED(uint16_t, SpiderOccupancy, [kMazeCells], "spiderOccupancy", GridRows)             \
  SHAPED(uint8_t, MazeGrid, [kMazeCells], "maze", MazeRows)                                \
  /* scores: the table and the name being entered */                                       \
  NAMED(HighScoreEntry, HighScoreTable, [kHighScoreEntries], "highScores")                 \
  FIELD(char, nameBuffer, [kNameBufferBytes])                                              \
  FIELD(int32_t, nameLength, )                                                             \
  FIELD(bool, scoresUnsaved, )                                                             \
  /* never reset: the keyboard's cursor, even mid-slide, carries over to the next visit */ \
  FIELD(int32_t, keyColumn, )                                                              \
  FIELD(int32_t, keyRow, )                                                                 \
  FIELD(int32_t, slideX, )                                                                 \
  FIELD(int32_t, slideY, )                                                                 \
  FIELD(int32_t, shiftOn, )                                                                \
  FIELD(int32_t, capsOn, )                                                                 \
  /* screens: menu, level select, level complete, help */                                  \
  /* never reset: the menu reopens where the player left it */                             \
  FIELD(int32_t, menuSelection, )                                                          \
  FIELD(int16_t, chasePhase, )                                                             \
  FIELD(int16_t, chasePos, )                                                               \
  FIELD(int16_t, chaseDogFrame, )                                                          \
  /* never reset: the next game offers the level chosen last */                            \
  FIELD(int32_t, levelSelection, )                                                         \
  /* never reset: a later visit to the level-complete screen carries on the motion */      \
  FIELD(int16_t, bobAngle, )                                                               \
  FIELD(int16_t, helpPage, )

// clang-format on

#define ZD_DECLARE_STATE_FIELD(type, name, dimensions) type name dimensions;
#define ZD_DECLARE_NAMED_FIELD(type, name, dimensions, dumpName) type name dimensions;
#define ZD_DECLARE_SHAPED_FIELD(type, name, dimensions, dumpName, shape) type name dimensions;

struct GameState {
  ZD_GAME_STATE_FIELDS(ZD_DECLARE_STATE_FIELD, ZD_DECLARE_NAMED_FIELD, ZD_DECLARE_SHAPED_FIELD)
};

#undef ZD_DECLARE_STATE_FIELD
#undef ZD_DECLARE_NAMED_FIELD
#undef ZD_DECLARE_SHAPED_FIELD

// The game's one state. The values before start-up are those of GameState{}
// (all zero: the Play screen, an empty table, a black picture); start-up and
// each new game set what they need, and the fields noted "never reset" keep
// their values from one visit of their screen to the next.
extern GameState game;

// ---- walking the list -------------------------------------------------------------------

// Calls visitor.field(dumpName, field, shape) for every field of the state, in
// list order. State is GameState or const GameState.
template <class State, class Visitor>
void visitGameState(State& state, Visitor& visitor) {
#define ZD_VISIT_STATE_FIELD(type, name, dimensions) \
  visitor.field(#name, state.name, FieldShape::Value);
#define ZD_VISIT_NAMED_FIELD(type, name, dimensions, dumpName) \
  visitor.field(dumpName, state.name, FieldShape::Value);
#define ZD_VISIT_SHAPED_FIELD(type, name, dimensions, dumpName, shape) \
  visitor.field(dumpName, state.name, FieldShape::shape);
  ZD_GAME_STATE_FIELDS(ZD_VISIT_STATE_FIELD, ZD_VISIT_NAMED_FIELD, ZD_VISIT_SHAPED_FIELD)
#undef ZD_VISIT_STATE_FIELD
#undef ZD_VISIT_NAMED_FIELD
#undef ZD_VISIT_SHAPED_FIELD
}

// Calls visitor.field(name, member) for every member of a PlayState or Spider
// (each function's parameter is `record`).
#define ZD_VISIT_MEMBER(type, name) visitor.field(#name, record.name);

template <class Play, class Visitor>
void visitPlayState(Play& record, Visitor& visitor) {
  ZD_PLAY_STATE_FIELDS(ZD_VISIT_MEMBER)
}

template <class SpiderRecord, class Visitor>
void visitSpider(SpiderRecord& record, Visitor& visitor) {
  ZD_SPIDER_FIELDS(ZD_VISIT_MEMBER)
}

#undef ZD_VISIT_MEMBER

// Puts every field back to its value before start-up: game = GameState{}.
void resetGameState();
