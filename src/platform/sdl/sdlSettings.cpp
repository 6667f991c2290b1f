// zelbydog.conf: read once at start; the game never writes it. Whatever sits
// at the path, start-up neither waits nor floods: a missing file is every
// default, anything else that cannot be read is said once.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/playerFiles.h"
#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/settingsText.h"

namespace {

// A settings file is a few hundred bytes; this is room for comments galore.
constexpr size_t kLargestSettingsFile = 64 * 1024;
// Past this, a file of bad lines is not worth reading line by line on stderr.
constexpr size_t kMostWarnings = 20;

DesktopSettings settings = defaultDesktopSettings();

void warnOf(const std::string& path, const std::vector<SettingsProblem>& problems) {
  size_t shown = 0;
  for (const SettingsProblem& problem : problems) {
    if (shown == kMostWarnings) break;
    ++shown;
    std::fprintf(stderr, "zelbydog: %s:%d: %s\n", path.c_str(), problem.line, problem.text.c_str());
  }
  if (problems.size() > shown) {
    std::fprintf(stderr, "zelbydog: %s: %zu more problems not shown\n", path.c_str(),
                 problems.size() - shown);
  }
}

}  // namespace

const DesktopSettings& desktopSettings() { return settings; }

void desktopForceRenderer(DesktopRenderer renderer) { settings.renderer = renderer; }

bool isWindowKey(SDL_Keycode key) {
  return key == SDLK_p || key == SDLK_m || key == SDLK_F11 || key == SDLK_F12;
}

// SDL's own US layout, asked of no keyboard: settings are read before SDL
// knows one. Key codes of keys that type nothing are already their places.
SDL_Keycode keyOnAUsKeyboard(SDL_Keycode bound) {
  if ((bound & SDLK_SCANCODE_MASK) == 0) return bound;
  const int place = bound & ~SDLK_SCANCODE_MASK;
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return SDLK_a + (place - SDL_SCANCODE_A);
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return SDLK_1 + (place - SDL_SCANCODE_1);
  switch (place) {
    case SDL_SCANCODE_0: return SDLK_0;
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    case SDL_SCANCODE_MINUS: return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH: return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE: return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA: return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD: return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH: return SDLK_SLASH;
    default: return bound;
  }
}

void desktopLoadSettings(const std::string& path) {
  settings = defaultDesktopSettings();
  if (path.empty()) return;
  std::string text;
  std::string problem;
  switch (readPlayerFile(path, kLargestSettingsFile, &text, &problem)) {
    case PlayerFileRead::Missing:
      return;
    case PlayerFileRead::Refused:
      std::fprintf(stderr, "zelbydog: %s: %s; every setting is the default\n", path.c_str(),
                   problem.c_str());
      return;
    case PlayerFileRead::Read:
      break;
  }
  std::vector<SettingsProblem> problems;
  settings = parseDesktopSettings(text, &problems);
  warnOf(path, problems);
}

std::string desktopDescribeSettings() { return describeDesktopSettings(settings); }
