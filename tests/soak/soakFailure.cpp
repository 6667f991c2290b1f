/*
 * Tests the causes of failure in a fixed order and words the first that applies: lost capture,
 * signal, nonzero status, stderr output, then a missing frame count. An empty string means
 * success.
 */
#include "soak/soakFailure.h"

namespace {

constexpr size_t kShown = 2000;

std::string shown(const std::string& text) {
  if (text.empty()) return "nothing";
  return "\"" + text.substr(0, kShown) + (text.size() > kShown ? "...\"" : "\"");
}

}  // namespace

std::string runFailure(const RunResult& result, int32_t frames) {
  if (!result.lost.empty()) {
    return "its output could not be read back (" + result.lost + "; exit status " +
           std::to_string(result.exitStatus) + ")";
  }
  if (result.exitStatus < 0) return "ended by a signal; stderr said " + shown(result.errors);
  if (result.exitStatus != 0) {
    return "exit status " + std::to_string(result.exitStatus) + "; stderr said " +
           shown(result.errors);
  }
  // A run that exits 0 still fails for a single warning on stderr.
  if (!result.errors.empty()) return "exit status 0, but stderr said " + shown(result.errors);
  if (frames < 0)
    return "exit status 0, but no frame count on stdout, which said " + shown(result.output);
  return "";
}
