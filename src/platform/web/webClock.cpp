// The page's clock. There is nothing to sleep on in a browser: the host sets
// a timer for the time until the next frame is due instead.
#include "platform/web/webBackend.h"

uint32_t platformTicks() { return zd_ticks(); }

void platformSleep(uint32_t) {}
