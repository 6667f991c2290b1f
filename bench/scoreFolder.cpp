/*
 * Makes one temporary folder on the first call and hands out the same path on later calls; an exit
 * handler deletes it with its contents. A failed creation returns null and is tried again on the
 * next call.
 */
#include "scoreFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string& folder() {
  static std::string made;
  return made;
}

void removeFolder() {
  std::error_code ignored;
  if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
}

}  // namespace

const char* benchScoreFolder() {
  if (folder().empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zelbydog-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return nullptr;
    folder() = pattern;
    // Registered after the static string was built, so it runs before that string is destroyed and
    // can still read the path.
    std::atexit(removeFolder);
  }
  return folder().c_str();
}
