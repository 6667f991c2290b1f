// Graph/ and Sound/ live beside the executable.
#include "platform/common/posixFiles.h"
#include "platform/sdl/sdlBackend.h"

bool platformDataFolder(char* out, size_t capacity) { return posixExecutableFolder(out, capacity); }
