// zelbydog.conf: read once at start; the game never writes it. Whatever sits
// at the path, start-up neither waits nor floods: a missing file is every
// default, anything else that cannot be read is said once.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/playerFiles.h"
#include "platform/sdl/desktopControl.h"
#include "platform/sdl/sdlBackend.h"
#include "platform/sdl/settings/settingsText.h"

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

void desktopLoadSettings(const std::string& path) {
  settings = defaultDesktopSettings();
  if (path.empty()) return;
  std::string text;
  std::string problem;
  switch (readPlayerFile(path, kLargestSettingsFile, &text, &problem)) {
    case PlayerFileRead::Missing: return;
    case PlayerFileRead::Refused:
      std::fprintf(stderr, "zelbydog: %s: %s; every setting is the default\n", path.c_str(),
                   problem.c_str());
      return;
    case PlayerFileRead::Read: break;
  }
  std::vector<SettingsProblem> problems;
  settings = parseDesktopSettings(text, &problems);
  warnOf(path, problems);
}

void checkKeyPlaces() {
  for (const std::string& warning : windowKeysAtBoundPlaces(settings, SDL_GetKeyFromScancode)) {
    std::fprintf(stderr, "zelbydog: %s\n", warning.c_str());
  }
}

std::string desktopDescribeSettings() { return describeDesktopSettings(settings); }
