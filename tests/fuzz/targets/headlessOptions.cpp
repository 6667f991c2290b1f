// The headless runner's command line: the input is its words, separated by
// NUL bytes; the first four bytes also give the last frame a script names.
// Whatever parses gives a data folder that fits the game's paths and a run
// length that is a frame count.
#include <cstring>

#include "fuzz/fuzzTarget.h"
#include "main/headless/headlessOptions.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMostWords = 64;

int fuzzHeadlessOptions(const uint8_t* data, size_t size) {
  FuzzCommandLine line = fuzzCommandLine("zelbydog-headless", data, size, kMostWords);
  HeadlessOptions options;
  std::string error;
  if (!parseHeadlessOptions(line.argc(), line.argv.data(), &options, &error)) {
    fuzzCheck(!error.empty(), "a refusal says why");
    return 0;
  }
  fuzzCheck(options.dataFolder.size() < kPathCapacity - 20,
            "the data folder leaves room for its files");
  int32_t lastScriptFrame = -1;
  if (size >= 4) std::memcpy(&lastScriptFrame, data, 4);
  if (lastScriptFrame < -1) lastScriptFrame = -1;
  int32_t frames = -1;
  std::optional<int32_t> recorded;
  if (size >= 8 && data[4] == 'R') {
    int32_t value = 0;
    std::memcpy(&value, data + 5, 3);
    recorded = value;
  }
  if (headlessRunLength(options, lastScriptFrame, recorded, &frames, &error)) {
    fuzzCheck(frames >= 0, "a run length is a frame count");
    fuzzCheck(options.frames || recorded || frames > lastScriptFrame,
              "the run outlasts the script");
    fuzzCheck(options.frames || !recorded || frames >= *recorded,
              "a recording runs its whole length");
  }
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("headlessOptions", fuzzHeadlessOptions)
