// The confirming press and the list cursor of the front-end screens.
#include "widgets/menuKeys.h"

#include "gfx/assetCatalogue.h"
#include "shell/keyLatch.h"

bool takeConfirmPress() {
  // Short-circuit: a later press stays latched for whichever screen asks next.
  return takePress(GameKey::ButtonA) || takePress(GameKey::ButtonB) || takePress(GameKey::Start);
}

// Up first, then Down: both in one frame cancel out with two clicks.
void takeListReleases(int32_t& selection, int32_t last) {
  if (takeRelease(GameKey::Up) && selection > 0) {
    --selection;
    playSound(clickSound);
  }
  if (takeRelease(GameKey::Down) && selection < last) {
    ++selection;
    playSound(clickSound);
  }
}
