#include "shell/processEntry.h"

#include "platform/platform.h"
#include "shell/gameLoop.h"
#include "shell/window.h"

namespace {
constexpr const char* kInstanceName = "HelloApp";
constexpr int kInstanceAttempts = 5;
constexpr uint32_t kInstanceRetryMs = 500;
}  // namespace

bool claimSingleInstance() {
  for (int attempt = 0; attempt < kInstanceAttempts; ++attempt) {
    switch (platformAcquireInstance(kInstanceName)) {
      case InstanceLock::Acquired: return true;
      case InstanceLock::Failed: return false;
      case InstanceLock::HeldElsewhere: break;
    }
    // The other copy may still be opening its window: look twice, 500 ms apart.
    if (platformRaiseOtherInstance(kInstanceName)) return false;
    platformSleep(kInstanceRetryMs);
    if (platformRaiseOtherInstance(kInstanceName)) return false;
  }
  return false;
}

int gameMain() {
  if (!claimSingleInstance()) return 0;
  // Without a display there is nothing to play on: say so with a failing status.
  if (!createGameWindow()) return 1;
  presentFrame();
  runGame();
  destroyGameWindow();
  return 0;
}
