// The page's clock. There is nothing to sleep on in a browser: the host asks
// the core whether a frame is due on every animation frame instead.
#include "platform/web/webBackend.h"

uint32_t platformTicks() { return zd_ticks(); }

void platformSleep(uint32_t) {}
