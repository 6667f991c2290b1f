// Moving the dog, digging niches out, and finishing a level.
#include "game/dogMovement.h"

#include "game/mazeArea.h"
#include "game/playState.h"
#include "gfx/assetCatalogue.h"
#include "scores/playScore.h"
#include "shell/keyLatch.h"
#include "state/gameState.h"

namespace {

constexpr int kStride = 2;
constexpr int kFoodEnergy = 30;
constexpr int kFoodPoints = 15;
constexpr int kBonePoints = 100;
constexpr int kPoisonPoints = 30;
constexpr int kLevelBonus = 1000;

// moveDir values.
enum MoveDir : int16_t { Standing = 0, WalkLeft = 1, WalkRight = 2, WalkUp = 3, WalkDown = 4 };

// Indexed by moveDir: each heading's key, its step on the grid and the
// dog's first image.
struct Heading {
  GameKey key;
  int16_t dir;
  int dx;
  int dy;
  int16_t firstImage;
};
constexpr Heading kHeadings[] = {
    {GameKey::Left, Standing, 0, 0, 0},   {GameKey::Left, WalkLeft, -1, 0, 0},
    {GameKey::Right, WalkRight, 1, 0, 6}, {GameKey::Up, WalkUp, 0, -1, 2},
    {GameKey::Down, WalkDown, 0, 1, 4},
};

// True when an axis may be read: standing, or walking along that axis.
bool axisFree(int16_t first, int16_t second) {
  return game.play.moving == 0 ||
         (game.play.moving == 1 && (game.play.moveDir == first || game.play.moveDir == second));
}

// One direction key: closes the map, then walks into open floor or digs.
void readKey(const Heading& h, int cx, int cy) {
  if (!held(h.key)) return;
  game.play.mapView = 0;
  const int nx = cx + h.dx;
  const int ny = cy + h.dy;
  if (!isInMaze(nx, ny)) return;
  if (mazeCell(nx, ny) != Floor) {
    digOut(nx, ny);
    return;
  }
  if (game.play.moveDir != h.dir) game.play.animFrame = h.firstImage;
  game.play.moveDir = h.dir;
  game.play.moving = 1;
}

// Food restores energy up to the full 135, and only when some is missing.
bool takeFood() {
  if (game.play.energy >= kFullEnergy) return false;
  const int energy = game.play.energy + kFoodEnergy;
  game.play.energy = static_cast<int16_t>(energy > kFullEnergy ? kFullEnergy : energy);
  addScore(kFoodPoints);
  return true;
}

// A bone is always taken.
bool takeBone() {
  ++game.play.bonesFound;
  addScore(kBonePoints);
  return true;
}

// The dog carries one poison at most.
bool takePoison() {
  if (game.play.poisonCarried != 0) return false;
  game.play.poisonCarried = 1;
  addScore(kPoisonPoints);
  return true;
}

}  // namespace

void stepDog() {
  if (game.play.moving != 1 || game.play.moveDir < WalkLeft || game.play.moveDir > WalkDown) return;
  const Heading& h = kHeadings[game.play.moveDir];
  game.play.dogX = static_cast<int16_t>(game.play.dogX + kStride * h.dx);
  game.play.dogY = static_cast<int16_t>(game.play.dogY + kStride * h.dy);
  const int moved = h.dx != 0 ? game.play.dogX : game.play.dogY;
  if (moved % kCellPixels != 0) return;
  game.play.animFrame = h.firstImage;
  game.play.moving = 0;
  game.play.moveDir = Standing;
}

void readMoveKeys() {
  // While walking right or down the dog's cell is the one it is leaving.
  const int cx = game.play.dogX / kCellPixels;
  const int cy = game.play.dogY / kCellPixels;
  if (axisFree(WalkLeft, WalkRight)) {
    readKey(kHeadings[WalkLeft], cx, cy);
    readKey(kHeadings[WalkRight], cx, cy);
  }
  if (axisFree(WalkUp, WalkDown)) {
    readKey(kHeadings[WalkUp], cx, cy);
    readKey(kHeadings[WalkDown], cx, cy);
  }
}

void digOut(int cx, int cy) {
  uint8_t& cell = mazeCell(cx, cy);
  bool taken = false;
  switch (cell) {
    case Food: taken = takeFood(); break;
    case Bone: taken = takeBone(); break;
    case Poison: taken = takePoison(); break;
    default: break;
  }
  if (!taken) return;
  cell = Emptied;
  playSound(pickupSound);
}

void checkLevelComplete() {
  if (game.play.bonesFound != game.play.bonesNeeded) return;
  ++game.play.level;
  addScore(kLevelBonus);
  game.currentScreen = ScreenId::WellDone;
}
