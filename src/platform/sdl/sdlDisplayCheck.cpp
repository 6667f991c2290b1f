// Before anything else: is there a display the player can see? SDL falls back
// to drivers that draw nowhere, and a game running invisibly helps nobody.
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"

namespace {

bool visibleDriverSeen = false;
// A usable display stays connected until the window opens on it: closing
// and reopening the connection at once failed now and then on a loaded machine.
bool checkHoldsVideo = false;

bool drawsNowhere(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool playerAskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  const size_t length = std::strlen(driver);
  for (const char* at = asked; *at != '\0';) {
    const char* comma = std::strchr(at, ',');
    const size_t wordLength = comma != nullptr ? static_cast<size_t>(comma - at) : std::strlen(at);
    if (wordLength == length && strncasecmp(at, driver, length) == 0) return true;
    if (comma == nullptr) break;
    at = comma + 1;
  }
  return false;
}

void reportNoDisplay(const char* why) {
  std::fprintf(stderr, "zelbydog: cannot open a window: %s. Is DISPLAY or WAYLAND_DISPLAY set?%s\n",
               why, noDisplayAdvice());
}

// Docks match a window to its launcher by the window's class (X11) or app id
// (Wayland): the desktop entry's name. A class the player set stays.
void nameTheWindowsClass() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", ZD_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZD_APP_ID, 0);
}

}  // namespace

// Ways to run without a display that every install has; the headless runner
// is named only where it is (beside a game built from source, or with the
// board's package), never where it is not.
const char* noDisplayAdvice() {
  static const bool beside = [] {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return false;
    const std::string runner = std::string(base) + "zelbydog-headless";
    SDL_free(base);
    return access(runner.c_str(), X_OK) == 0;
  }();
  return beside ? " Without one, run it under Xvfb (xvfb-run), or with SDL_VIDEODRIVER=dummy"
                  " (which shows nothing), or use zelbydog-headless."
                : " Without one, run it under Xvfb (xvfb-run), or with SDL_VIDEODRIVER=dummy"
                  " (which shows nothing).";
}

bool desktopDisplayUsable() {
  nameTheWindowsClass();
  if (!acquireSdlSubsystem(SDL_INIT_VIDEO)) {
    reportNoDisplay(SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  char name[32];
  std::snprintf(name, sizeof name, "%s", driver != nullptr ? driver : "none");
  if (drawsNowhere(name) && !playerAskedFor(name)) {
    releaseSdlSubsystem(SDL_INIT_VIDEO);
    char why[96];
    std::snprintf(why, sizeof why, "no display found (SDL would fall back to its \"%s\" driver)",
                  name);
    reportNoDisplay(why);
    return false;
  }
  visibleDriverSeen = !drawsNowhere(name);
  checkHoldsVideo = true;
  return true;
}

void releaseDisplayCheck() {
  if (!checkHoldsVideo) return;
  checkHoldsVideo = false;
  releaseSdlSubsystem(SDL_INIT_VIDEO);
}

void desktopReportFault(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "zelbydog: %s\n", text.c_str());
  if (!visibleDriverSeen) return;
  // SDL turns these signals into a quit event that nothing reads while the box
  // waits for its button: let them end the game at once, as they would anywhere.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  struct sigaction term {};
  struct sigaction interrupt {};
  sigaction(SIGTERM, &plain, &term);
  sigaction(SIGINT, &plain, &interrupt);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  sigaction(SIGTERM, &term, nullptr);
  sigaction(SIGINT, &interrupt, nullptr);
}
