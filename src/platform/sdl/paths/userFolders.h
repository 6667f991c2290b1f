// The player's home and XDG base folders: one rule for every folder the
// desktop game keeps for the player (scores, settings, the instance lock).
#pragma once

#include <string>

// The variable's value, or empty when it is unset.
std::string environmentValue(const char* name);

// $HOME first, as every XDG program reads it; the password entry's home when
// it is unset or relative; empty when there is neither.
std::string userHomeFolder();

// `set` (the value of $`variable`) when it is absolute, since XDG says a
// relative one is to be ignored; else `home`/`fallback`. Ends in '/', or is
// empty when there is no home; `reason` says which it was.
std::string xdgBaseFolder(const std::string& set, const std::string& home, const char* fallback,
                          const char* variable, std::string* reason);
