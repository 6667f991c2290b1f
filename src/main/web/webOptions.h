// The browser page's test options (?seed=N, ?script=FILE, ?frames=N,
// ?timedemo), as the page passes them: --seed N, --input PATH, --frames N,
// --timedemo 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct WebOptions {
  std::optional<uint32_t> seed;
  std::string inputPath;
  std::optional<int32_t> frames;
  bool backToBack = false;  // frames with no wait between them, for measuring
};

// Numbers are read as zelbydog-headless reads them. False with the problem
// in words for the page.
bool parseWebOptions(int argc, char** argv, WebOptions* options, std::string* problem);
