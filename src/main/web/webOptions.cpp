/*
 * Fills WebOptions from the page's name and value pairs through a table in which each option has
 * its own small parse function, returning false for a value it refuses. parseWebOptions runs that
 * table and turns an error into one sentence for the page.
 */
#include "main/web/webOptions.h"

#include "options/commandLine.h"
#include "platform/common/playerFiles.h"

namespace {

// Every option of the page takes a value: an address gives name=value pairs.
const CommandOption<WebOptions> kOptions[] = {
    {"--input", "PATH", "?script=: play this input script",
     [](const std::string& v, WebOptions* o, std::string*) { return !(o->inputPath = v).empty(); }},
    {"--seed", "N", "?seed=: the game's seed",
     [](const std::string& v, WebOptions* o, std::string*) {
       return takeWholeNumber(v, 0, UINT32_MAX, &o->seed);
     }},
    {"--frames", "N", "?frames=: run this many frames",
     [](const std::string& v, WebOptions* o, std::string*) {
       // 0 is accepted, and the page then finishes on its first frame turn.
       return takeWholeNumber(v, 0, INT32_MAX, &o->frames);
     }},
    {"--timedemo", "0|1", "?timedemo: frames back to back, for measuring",
     [](const std::string& v, WebOptions* o, std::string*) {
       // Read into a local first because the field is a bool; a refused value leaves backToBack
       // unchanged.
       int backToBack = 0;
       if (!takeWholeNumber(v, 0, 1, &backToBack)) return false;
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
  // The value is quoted only when it is what was wrong.
  if (wrong.kind == CommandLineError::Kind::BadValue)
    *problem += " " + shortenedForMessage(wrong.value);
  return false;
}
