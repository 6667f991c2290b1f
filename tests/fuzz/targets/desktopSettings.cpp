// zelbydog.conf's parser: any text gives settings within their ranges, and
// the settings printed are read back, with no problem, as the same settings.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzTarget.h"
#include "platform/sdl/settings/settingsText.h"

namespace {

bool sameSettings(const DesktopSettings& a, const DesktopSettings& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 &&
         std::memcmp(a.padButtons, b.padButtons, sizeof a.padButtons) == 0 &&
         a.volume == b.volume && a.muted == b.muted && a.fullscreen == b.fullscreen &&
         a.windowScale == b.windowScale && a.pauseOnFocusLoss == b.pauseOnFocusLoss;
}

int fuzzDesktopSettings(const uint8_t* data, size_t size) {
  std::vector<SettingsProblem> problems;
  const DesktopSettings parsed =
      parseDesktopSettings(std::string(reinterpret_cast<const char*>(data), size), &problems);
  fuzzCheck(parsed.volume >= 0 && parsed.volume <= 100, "the volume is within 0 to 100");
  fuzzCheck(parsed.windowScale >= 0 && parsed.windowScale <= 16, "the scale is auto or 1 to 16");
  for (const SettingsProblem& problem : problems) {
    fuzzCheck(problem.text.size() < 300, "a problem echoes the line shortened");
  }
  const std::string printed = describeDesktopSettings(parsed);
  std::vector<SettingsProblem> again;
  const DesktopSettings reread = parseDesktopSettings(printed, &again);
  for (const SettingsProblem& problem : again) {
    // A key shared by two game keys is said again, and is no fault of the printing.
    fuzzCheck(problem.text.find("is bound to both") != std::string::npos,
              "the printed settings parse cleanly");
  }
  fuzzCheck(sameSettings(parsed, reread), "the printed settings read back the same");
  fuzzCheck(describeDesktopSettings(reread) == printed, "printing is stable");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("desktopSettings", fuzzDesktopSettings)
