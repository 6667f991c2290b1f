/*
 * Reads the environment and the password entry for the home folder, and builds XDG folder paths
 * purely from the values its caller passes in.
 */
#include "platform/sdl/paths/userFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from null, so unset and set-but-empty look alike to callers.
  return value != nullptr ? value : "";
}

std::string userHomeFolder() {
  // A relative HOME would put the player's folders under wherever the game
  // was started: it counts as unset.
  const std::string home = environmentValue("HOME");
  if (!home.empty() && home.front() == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  // The entry lives in storage a later lookup may overwrite; the returned string is a copy.
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string xdgBaseFolder(const std::string& set, const std::string& home, const char* fallback,
                          const char* variable, std::string* reason) {
  if (!set.empty() && set.front() == '/') {
    *reason = std::string("from $") + variable;
    return set.back() == '/' ? set : set + "/";
  }
  if (home.empty()) {
    *reason = std::string("no $") + variable + " and no home folder";
    return "";
  }
  *reason = std::string("$") + variable + (set.empty() ? " is not set" : " is not absolute") +
            ", so ~/" + fallback;
  // `fallback` comes without outer slashes: home "/" and ".config" give "/.config/", not
  // "//.config/".
  return home + (home.back() == '/' ? "" : "/") + fallback + "/";
}
