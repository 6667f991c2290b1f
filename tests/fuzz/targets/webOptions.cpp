// The browser page's options: the input is their words, separated by NUL
// bytes. Whatever parses holds numbers that the headless runner would take
// from the same words.
#include <string>
#include <vector>

#include "fuzz/fuzzTarget.h"
#include "main/headless/headlessOptions.h"
#include "main/web/webOptions.h"

namespace {

constexpr size_t kMostWords = 16;

int fuzzWebOptions(const uint8_t* data, size_t size) {
  FuzzCommandLine line = fuzzCommandLine("zelbydog", data, size, kMostWords);
  WebOptions options;
  std::string problem;
  if (!parseWebOptions(line.argc(), line.argv.data(), &options, &problem)) {
    fuzzCheck(!problem.empty(), "a refusal says why");
    fuzzCheck(problem.size() < 200, "a refusal echoes the words shortened");
    return 0;
  }
  fuzzCheck(!options.frames || *options.frames >= 0, "a frame count is never negative");
  // The headless runner takes the same numbers (its --input needs no file to parse).
  std::vector<std::string> same = {"zelbydog-headless"};
  if (options.seed) same.insert(same.end(), {"--seed", std::to_string(*options.seed)});
  if (options.frames) same.insert(same.end(), {"--frames", std::to_string(*options.frames)});
  for (size_t i = 1; i + 1 < line.words.size(); i += 2) {
    if (line.words[i] == "--seed" || line.words[i] == "--frames")
      same.insert(same.end(), {line.words[i], line.words[i + 1]});
  }
  std::vector<char*> sameArgv = fuzzArgv(same);
  HeadlessOptions headless;
  std::string error;
  fuzzCheck(parseHeadlessOptions(static_cast<int>(same.size()), sameArgv.data(), &headless, &error),
            "the headless runner takes what the page takes");
  fuzzCheck(headless.seed == options.seed && headless.frames == options.frames,
            "both read the same numbers");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("webOptions", fuzzWebOptions)
