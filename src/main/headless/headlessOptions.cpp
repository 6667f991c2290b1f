/*
 * Reads the headless runner's command line into a HeadlessOptions and works out how many frames
 * the run lasts. The kOptions table drives parsing, usage and help alike, with small parsers for
 * the values made of two parts, F:FILE and X,Y. No storing function here gives a reason for
 * refusing a value; each just returns false, and plainCommandLineError words the message.
 * headlessRunLength comes after a successful parse, since it reads the frame count, screenshots
 * and states that the parse collected.
 */
#include "main/headless/headlessOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "main/dataFolderFits.h"
#include "options/commandLine.h"
#include "platform/platform.h"
#include "script/replayLength.h"

namespace {

// "F:FILE"; F may be "splash" when allowSplash.
bool parseFrameOutput(const std::string& text, bool allowSplash, FrameOutput* output) {
  // The first colon splits, so the file name may hold more of them: "12:a:b.png" is frame 12 and
  // the path "a:b.png". A missing colon or an empty path is refused.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const std::string frame = text.substr(0, colon);
  // Set before the frame number is checked, so after false the output may be half filled; callers
  // pass a local one and drop it.
  output->path = text.substr(colon + 1);
  // The splash is frame -1, the number the runner uses when it writes outputs before the first
  // frame.
  if (allowSplash && frame == "splash") {
    output->frame = -1;
    return true;
  }
  int64_t value = 0;
  // The upper bound leaves room to count past the frame: the largest accepted is 2147483645, and
  // one more still fits an int32_t.
  if (!parseWholeNumber(frame, 0, INT32_MAX - 2, &value)) return false;
  output->frame = static_cast<int32_t>(value);
  return true;
}

// Both numbers are read before either field is set, so a refused text leaves the pitches as they
// were. "2,352" gives an x pitch of 2 and a y pitch of 352; negative pitches are accepted too.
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

// Only emptiness is refused here; whether the file can be opened shows when the run uses it. The
// "-" of --games passes as an ordinary non-empty value.
bool takePath(const std::string& value, std::string* out) {
  *out = value;
  return !value.empty();
}

using HeadlessOption = CommandOption<HeadlessOptions>;

// The extra true at the end of a row stands on --screenshot and --state, the two options whose
// functions append to a list instead of replacing a value.
const HeadlessOption kOptions[] = {
    {"--data", "DIR", "read Graph/ and Sound/ (and the scores) from DIR",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       o->dataFolder = v;
       // Empty and overlong folders are refused alike, and with no reason given, unlike the
       // desktop's --data.
       return !v.empty() && dataFolderFits(v);
     }},
    {"--save-dir", "DIR", "keep the scores in DIR, not in the data's Graph/",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       o->saveFolder = v;
       return !v.empty() && dataFolderFits(v);
     }},
    {"--seed", "N", "the game's seed, 0 to 4294967295",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takeWholeNumber(v, 0, UINT32_MAX, &o->seed);
     }},
    {"--input", "FILE", "play the key events of the input script FILE",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takePath(v, &o->inputPath);
     }},
    {"--frames", "N", "run N frames (default: one past the last one named)",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takeWholeNumber(v, 0, INT32_MAX, &o->frames);
     }},
    {"--screenshot", "F:FILE.png", "after frame F (or 'splash') the display, as a PNG",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       // A local output, so a refused value adds nothing to the list.
       FrameOutput output;
       if (!parseFrameOutput(v, true, &output)) return false;
       o->screenshots.push_back(output);
       return true;
     },
     true},
    {"--state", "F:FILE.json", "the game's state as frame F is presented, as JSON",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       FrameOutput output;
       // No splash for states: the runner writes them from frame 0 on.
       if (!parseFrameOutput(v, false, &output)) return false;
       o->states.push_back(output);
       return true;
     },
     true},
    {"--pitch", "X,Y", "display memory's byte pitches (default 2,352)",
     [](const std::string& v, HeadlessOptions* o, std::string*) { return parsePitches(v, o); }},
    {"--start-tick", "N", "the virtual clock's first tick (default 1000)",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takeWholeNumber(v, 0, UINT32_MAX, &o->startTick);
     }},
    {"--hash-log", "FILE", "a line a frame: F, state hash, picture hash",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takePath(v, &o->hashLogPath);
     }},
    {"--timedemo", nullptr, "no waiting; print the mean time of a frame turn",
     [](const std::string&, HeadlessOptions* o, std::string*) { return o->timedemo = true; }},
    {"--frame-times", "FILE",
     "a line a frame: F, its kind, its ns, the ns of a\n"
     "frame-sized copy made just before it, page faults",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takePath(v, &o->frameTimesPath);
     }},
    {"--work-between-frames", nullptr,
     "spend the wait before each frame as the desktop\n"
     "does (levels built, pictures drawn ahead); every\n"
     "frame and output stays the same",
     [](const std::string&, HeadlessOptions* o, std::string*) {
       return o->workBetweenFrames = true;
     }},
    {"--check-kept-pictures", nullptr,
     "draw every picture kept between frames again\n"
     "whenever it is reused; stop the run when they differ",
     [](const std::string&, HeadlessOptions* o, std::string*) {
       return o->checkKeptPictures = true;
     }},
    {"--games", "FILE|-",
     "each game of the session as JSON: its first and\n"
     "last frames, how it ended, level, bones and score\n"
     "(- for standard output)",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       return takePath(v, &o->gamesPath);
     }},
    {"--game", "F|best",
     "--games keeps only the game that began on frame F,\n"
     "or the best one that ended with a score",
     [](const std::string& v, HeadlessOptions* o, std::string*) {
       // A number, 0 included, picks a game by its first frame; "best" sets a flag of its own and
       // leaves onlyGameAt alone. Neither has any effect without --games, as the runner then
       // writes no games.
       if (v != "best") return takeWholeNumber(v, 0, INT32_MAX, &o->onlyGameAt);
       o->onlyBestGame = true;
       return true;
     }},
    {"--help", nullptr, "this text",
     [](const std::string&, HeadlessOptions* o, std::string*) { return o->help = true; }},
    {"-h", nullptr, nullptr,
     [](const std::string&, HeadlessOptions* o, std::string*) { return o->help = true; }},
};

}  // namespace

std::string headlessUsage() { return commandLine(kOptions).usage("zelbydog-headless"); }

std::string headlessHelp() {
  return headlessUsage() +
         "Runs the game without a window on a virtual clock. F is a frame number\n"
         "(0 is the first frame after start-up).\n\n" +
         commandLine(kOptions).help();
}

// As on the desktop, error is touched only when the parse fails. Help is merely noted in the
// options, and the caller prints it.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions* options, std::string* error) {
  CommandLineError wrong;
  if (commandLine(kOptions).parse(argc, argv, options, &wrong)) return true;
  *error = plainCommandLineError(wrong);
  return false;
}

bool headlessRunLength(const HeadlessOptions& options, int32_t lastScriptFrame,
                       std::optional<int32_t> recordedFrames, int32_t* frames, std::string* error) {
  // Tests whether a count was given, not whether it is nonzero, so --frames 0 runs no frame at
  // all. A given count also overrides everything named: with --frames 10, a screenshot of frame 50
  // is never taken.
  if (options.frames) {
    *frames = *options.frames;
    return true;
  }
  // Starts at -1 for "no frame named", and a splash screenshot, itself -1, leaves it there.
  // Screenshots of the splash and frame 10 with a state of frame 25 make it 25.
  int64_t lastNamed = -1;
  for (const FrameOutput& o : options.screenshots)
    lastNamed = std::max<int64_t>(lastNamed, o.frame);
  for (const FrameOutput& o : options.states) lastNamed = std::max<int64_t>(lastNamed, o.frame);
  // Without --frames the length rests on the script's last event, the recorded frame count and the
  // last frame named; a failure and its message pass straight to the caller.
  return replayLength(lastScriptFrame, recordedFrames, lastNamed, frames, error);
}
