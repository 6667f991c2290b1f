// SDL is started piece by piece (video with the window, audio with the first
// sound) and shut down whole once the last piece is gone.
#include "platform/sdl/sdlBackend.h"

bool acquireSdlSubsystem(Uint32 flags) { return SDL_InitSubSystem(flags) == 0; }

void releaseSdlSubsystem(Uint32 flags) {
  SDL_QuitSubSystem(flags);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
