/*
 * Turns the desktop game's command line into a DesktopOptions and words the usage, help and error
 * texts that go with it. One table, kOptions, serves all of these through commandLine(): each row
 * names an option, its value and its help, and carries a small function that stores what was
 * given. Such a function returns false to refuse a value and may leave a reason, and
 * parseDesktopOptions makes a single message of the outcome.
 */
#include "main/desktop/desktopOptions.h"

#include "main/dataFolderFits.h"
#include "options/commandLine.h"
#include "platform/sdl/desktopControl.h"

namespace {

// Written by hand and tied to no key table, so a change to the keys or pad buttons has to be
// repeated here.
const char* const kKeysHelp =
    "Keys (change them in ~/.config/zelbydog/zelbydog.conf, see zelbydog(6);\n"
    "Z, X and C by their place on a US keyboard, whatever the layout):\n"
    "  arrow keys        move; on menus, choose\n"
    "  Enter, Space      Start: choose, type the highlighted key\n"
    "  Z                 Button A: the map; file the name\n"
    "  X, Escape         Button B: back to the menu; file the name\n"
    "  C                 Button C (unused)\n"
    "  P                 pause and go on (also the pad's Guide button)\n"
    "  M                 sound off and on\n"
    "  F12               screenshot into the save folder's screenshots/\n"
    "  F11, Alt+Enter    fullscreen on and off\n"
    "Gamepads: d-pad and left stick move, A and Start are Start, X is Button A,\n"
    "  B and Back are Button B, Y is Button C, Guide pauses.\n"
    "\n"
    "Typing a name for the high-score table: letters, digits, the symbols\n"
    "  !@#$%^&*() and . , and Space type as on the on-screen keyboard (case as\n"
    "  typed); Backspace deletes; Enter files the name. The arrow keys still move\n"
    "  the highlight, Tab types the highlighted key, Escape also files the name.\n";

// The folder is stored before it is judged, so a refused one is still left in out. The reason
// starts with the folder itself, because parseDesktopOptions puts only the option's name in front
// of it.
bool takeFolder(const std::string& value, std::string* out, std::string* problem) {
  *out = value;
  if (dataFolderFits(value)) return true;
  *problem = value + ": too long a path for the game's files";
  return false;
}

using DesktopOption = CommandOption<DesktopOptions>;

// Each row is name, value name, help, storing function; a flag has nullptr for its value name, and
// -h has no help text either, as --help already carries it.
const DesktopOption kOptions[] = {
    {"--data", "DIR", "read Graph/ and Sound/ from DIR",
     [](const std::string& v, DesktopOptions* o, std::string* problem) {
       return takeFolder(v, &o->dataFolder, problem);
     }},
    {"--save-dir", "DIR", "keep the high-score file and screenshots/ in DIR",
     [](const std::string& v, DesktopOptions* o, std::string*) {
       // The assignment yields the stored string, so this stores and tests in one step. An empty
       // value is refused without a reason, which leads to "--save-dir needs a DIR".
       return !(o->saveFolder = v).empty();
     }},
    {"--record", "FILE",
     "write the seed and every key and character played to\n"
     "FILE, to be played again with --replay FILE",
     [](const std::string& v, DesktopOptions* o, std::string*) {
       return !(o->recordPath = v).empty();
     }},
    {"--replay", "FILE", "play such a file in the window",
     [](const std::string& v, DesktopOptions* o, std::string*) {
       return !(o->replayPath = v).empty();
     }},
    {"--renderer", "WHICH",
     "gpu: draw through SDL's renderer (OpenGL); software: draw\n"
     "on the window without it; auto (the default): software\n"
     "where the renderer would run on the CPU anyway",
     [](const std::string& v, DesktopOptions* o, std::string*) {
       // Filled only because the lookup wants somewhere to put its answer; the options keep the
       // word as typed, and just the lookup's yes or no counts here.
       DesktopRenderer renderer;
       o->renderer = v;
       return desktopRendererNamed(v.c_str(), &renderer);
     }},
    {"--print-paths", nullptr, "say which folders are used and why, then exit",
     [](const std::string&, DesktopOptions* o, std::string*) { return o->printPaths = true; }},
    {"--print-settings", nullptr, "show the settings in effect, then exit",
     [](const std::string&, DesktopOptions* o, std::string*) { return o->printSettings = true; }},
    {"--version", nullptr, "print the version, then exit",
     [](const std::string&, DesktopOptions* o, std::string*) { return o->version = true; }},
    {"--help", nullptr, "this text",
     [](const std::string&, DesktopOptions* o, std::string*) { return o->help = true; }},
    {"-h", nullptr, nullptr,
     [](const std::string&, DesktopOptions* o, std::string*) { return o->help = true; }},
};

// What an option that needs a value says when it has none, or a bad one.
std::string needsValue(const std::string& name) {
  // The table's value name would give "needs a WHICH", so the accepted words are spelled out; they
  // must stay in step with desktopRendererNamed.
  if (name == "--renderer") return name + " needs auto, gpu or software";
  // The value name comes from the table, so --record gives "--record needs a FILE"; a name not
  // found, or a row with no value name, falls back to "value".
  const DesktopOption* option = commandLine(kOptions).find(name);
  return name + " needs a " +
         (option != nullptr && option->value != nullptr ? option->value : "value");
}

}  // namespace

std::string desktopUsage() { return commandLine(kOptions).usage("zelbydog"); }

std::string desktopHelp() {
  return desktopUsage() + "\nOptions:\n" + commandLine(kOptions).help() + "\n" + kKeysHelp;
}

// The error string is written only on failure, so callers should read it only after false.
bool parseDesktopOptions(int argc, char** argv, DesktopOptions* options, std::string* error) {
  CommandLineError wrong;
  if (commandLine(kOptions).parse(argc, argv, options, &wrong, false)) return true;
  switch (wrong.kind) {
    case CommandLineError::Kind::Unknown: *error = "unknown option \"" + wrong.option + "\""; break;
    case CommandLineError::Kind::NeedsValue: *error = needsValue(wrong.option); break;
    // An empty problem means the value was refused without a reason, and the needs-a-value wording
    // serves; otherwise the reason follows the option's name, as in "--data DIR: too long a path
    // for the game's files".
    case CommandLineError::Kind::BadValue:
      *error =
          wrong.problem.empty() ? needsValue(wrong.option) : wrong.option + " " + wrong.problem;
      break;
  }
  return false;
}
