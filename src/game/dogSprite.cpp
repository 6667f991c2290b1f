// The animation tick and the drawing of the dog.
#include "game/dogSprite.h"

#include "game/playState.h"
#include "gfx/blitters.h"
#include "shell/gameRandom.h"

namespace {

constexpr int kTicksPerImage = 3;  // flips when the counter passes this
constexpr int kFirstRightFrame = 6;
constexpr int kFightCloudTile = 6;
// Full-scale position that drawDogHalf halves to the dog's cell corner (85, 85).
constexpr int kMapDogPosition = 171;
// The 16-px picture sits 2 px inside the 20-px box.
constexpr int kDogInset = 2;

}  // namespace

void tickDogAnimation() {
  ++play.animTicks;
  if (play.animTicks > kTicksPerImage && play.moving == 1) {
    play.animTicks = 0;
    if (play.animFrame >= 0 && play.animFrame <= 7) play.animFrame ^= 1;
  }
}

void drawDogSprite() {
  if (play.mapView != 0) {
    drawDogHalf(0, kMapDogPosition, kMapDogPosition);
    return;
  }
  const int x = play.dogX - play.cameraX;
  const int y = play.dogY - play.cameraY;
  if (play.fightTicks != 0) {
    drawTile(kFightCloudTile + gameRandom() % 2, x, y);
    return;
  }
  // A dog facing right is a left-facing picture turned over.
  const bool right = play.animFrame >= kFirstRightFrame;
  drawDog(right ? play.animFrame - kFirstRightFrame : play.animFrame, x + kDogInset, y + kDogInset,
          right);
}
