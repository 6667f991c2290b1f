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
  // Deviation [walk-counter-wraps]: never reset while standing, as on the phone.
  ++game.play.animTicks;
  if (game.play.animTicks > kTicksPerImage && game.play.moving == 1) {
    game.play.animTicks = 0;
    if (game.play.animFrame >= 0 && game.play.animFrame <= 7) game.play.animFrame ^= 1;
  }
}

void drawDogSprite() {
  if (game.play.mapView != 0) {
    drawDogHalf(0, kMapDogPosition, kMapDogPosition);
    return;
  }
  const int x = game.play.dogX - game.play.cameraX;
  const int y = game.play.dogY - game.play.cameraY;
  if (game.play.fightTicks != 0) {
    drawTile(kFightCloudTile + gameRandom() % 2, x, y);
    return;
  }
  // A dog facing right is a left-facing picture turned over.
  const bool right = game.play.animFrame >= kFirstRightFrame;
  drawDog(right ? game.play.animFrame - kFirstRightFrame : game.play.animFrame, x + kDogInset,
          y + kDogInset, right);
}
