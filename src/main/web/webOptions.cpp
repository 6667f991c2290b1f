#include "main/web/webOptions.h"

#include "main/commandLine.h"
#include "main/wholeNumber.h"
#include "platform/common/playerFiles.h"

namespace {

// A whole number from low to high into *out.
template <class Number>
bool takeNumber(const std::string& value, int64_t low, int64_t high, Number* out) {
  int64_t number = 0;
  if (!parseWholeNumber(value, low, high, &number)) return false;
  *out = static_cast<Number>(number);
  return true;
}

// Every option of the page takes a value: an address gives name=value pairs.
const CommandOption<WebOptions> kOptions[] = {
    {"--input", "PATH", "?script=: play this input script",
     [](const std::string& v, WebOptions* o, std::string*) { return !(o->inputPath = v).empty(); }},
    {"--seed", "N", "?seed=: the game's seed",
     [](const std::string& v, WebOptions* o, std::string*) {
       uint32_t seed = 0;
       if (!takeNumber(v, 0, UINT32_MAX, &seed)) return false;
       o->seed = seed;
       return true;
     }},
    {"--frames", "N", "?frames=: run this many frames",
     [](const std::string& v, WebOptions* o, std::string*) {
       int32_t frames = 0;
       if (!takeNumber(v, 0, INT32_MAX, &frames)) return false;
       o->frames = frames;
       return true;
     }},
    {"--timedemo", "0|1", "?timedemo: frames back to back, for measuring",
     [](const std::string& v, WebOptions* o, std::string*) {
       int backToBack = 0;
       if (!takeNumber(v, 0, 1, &backToBack)) return false;
       o->backToBack = backToBack == 1;
       return true;
     }},
};

}  // namespace

bool parseWebOptions(int argc, char** argv, WebOptions* options, std::string* problem) {
  CommandLineError wrong;
  if (commandLine(kOptions).parse(argc, argv, options, &wrong)) return true;
  *problem = "This address asks for something the game does not know: " +
             shortenedForMessage(wrong.option);
  if (wrong.kind == CommandLineError::Kind::BadValue)
    *problem += " " + shortenedForMessage(wrong.value);
  return false;
}
