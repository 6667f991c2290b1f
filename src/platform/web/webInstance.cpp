// One tab at a time per browser profile: the page holds a Web Lock before the
// game starts (webInstance.js), so by the time the game asks, it has it.
#include "platform/web/webBackend.h"

InstanceLock platformAcquireInstance(const char*) { return InstanceLock::Acquired; }

// A page cannot bring another tab to the front; the other tab says so instead.
bool platformRaiseOtherInstance(const char*) { return false; }
