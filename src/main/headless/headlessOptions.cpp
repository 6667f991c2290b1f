#include "main/headless/headlessOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "main/dataFolderFits.h"
#include "platform/common/wholeNumber.h"
#include "platform/platform.h"

const char* const kHeadlessUsage =
    "usage: zelbydog-headless [--data DIR] [--seed N] [--input FILE] [--frames N]\n"
    "                         [--screenshot F:FILE.png]... [--state F:FILE.json]...\n"
    "                         [--pitch X,Y] [--start-tick N] [--hash-log FILE] [--timedemo]\n"
    "                         [--games FILE|-]\n"
    "Runs the game without a window on a virtual clock. F is a frame number\n"
    "(0 is the first frame after start-up); a screenshot's F may be 'splash'.\n"
    "--hash-log writes a line a frame: F, a hash of the state, a hash of the picture.\n"
    "--games writes, as JSON, what each game of the session came to: its first and\n"
    "last frames, how it ended, the level, the bones dug and the score (- for stdout).\n";

namespace {

// "F:FILE"; F may be "splash" when allowSplash.
bool parseFrameOutput(const std::string& text, bool allowSplash, FrameOutput* output) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const std::string frame = text.substr(0, colon);
  output->path = text.substr(colon + 1);
  if (allowSplash && frame == "splash") {
    output->frame = -1;
    return true;
  }
  int64_t value = 0;
  if (!parseWholeNumber(frame, 0, INT32_MAX - 2, &value)) return false;
  output->frame = static_cast<int32_t>(value);
  return true;
}

bool parsePitches(const std::string& text, HeadlessOptions* options) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  int64_t x = 0;
  int64_t y = 0;
  // The display is 176 x 220 pixels; a pitch beyond a few kilobytes is a typo.
  if (!parseWholeNumber(text.substr(0, comma), -65536, 65536, &x) ||
      !parseWholeNumber(text.substr(comma + 1), -65536, 65536, &y)) {
    return false;
  }
  options->xPitch = static_cast<int32_t>(x);
  options->yPitch = static_cast<int32_t>(y);
  return true;
}

// Applies one option that takes a value; false when the value is bad.
bool applyValue(const std::string& name, const std::string& value, HeadlessOptions* options) {
  int64_t number = 0;
  FrameOutput output;
  if (name == "--data") {
    options->dataFolder = value;
    return !value.empty() && dataFolderFits(value);
  }
  if (name == "--input" || name == "--hash-log" || name == "--games") {
    (name == "--input"      ? options->inputPath
     : name == "--hash-log" ? options->hashLogPath
                            : options->gamesPath) = value;
    return !value.empty();
  }
  if (name == "--seed" || name == "--start-tick") {
    if (!parseWholeNumber(value, 0, UINT32_MAX, &number)) return false;
    if (name == "--seed") {
      options->seed = static_cast<uint32_t>(number);
    } else {
      options->startTick = static_cast<uint32_t>(number);
    }
    return true;
  }
  if (name == "--frames") {
    if (!parseWholeNumber(value, 0, INT32_MAX, &number)) return false;
    options->frames = static_cast<int32_t>(number);
    return true;
  }
  if (name == "--screenshot" || name == "--state") {
    const bool screenshot = name == "--screenshot";
    if (!parseFrameOutput(value, screenshot, &output)) return false;
    (screenshot ? options->screenshots : options->states).push_back(output);
    return true;
  }
  if (name == "--pitch") return parsePitches(value, options);
  return false;
}

bool takesValue(const std::string& name) {
  return name == "--data" || name == "--input" || name == "--hash-log" || name == "--games" ||
         name == "--seed" || name == "--start-tick" || name == "--frames" ||
         name == "--screenshot" || name == "--state" || name == "--pitch";
}

}  // namespace

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--timedemo") {
      options->timedemo = true;
    } else if (name == "--help" || name == "-h") {
      options->help = true;
    } else if (!takesValue(name)) {
      *error = "unknown option " + name;
      return false;
    } else if (i + 1 >= argc) {
      *error = "option " + name + " needs a value";
      return false;
    } else if (!applyValue(name, argv[++i], options)) {
      *error = "bad value for " + name + ": " + argv[i];
      return false;
    }
  }
  return true;
}

bool headlessRunLength(const HeadlessOptions& options, int32_t lastScriptFrame,
                       std::optional<int32_t> recordedFrames, int32_t* frames, std::string* error) {
  if (options.frames) {
    *frames = *options.frames;
    return true;
  }
  // A recording that says how long its session ran is run exactly that long.
  int64_t last = recordedFrames ? -1 : lastScriptFrame;
  for (const FrameOutput& o : options.screenshots) last = std::max<int64_t>(last, o.frame);
  for (const FrameOutput& o : options.states) last = std::max<int64_t>(last, o.frame);
  // Nothing named: one frame, unless the recording says its session ran none.
  int64_t length = last >= 0 ? last + 2 : recordedFrames ? 0 : 1;
  if (recordedFrames) length = std::max<int64_t>(length, *recordedFrames);
  if (length > INT32_MAX) {
    *error = "the input names frame " + std::to_string(lastScriptFrame) +
             ", too late to run one frame past it; give --frames";
    return false;
  }
  *frames = static_cast<int32_t>(length);
  return true;
}
