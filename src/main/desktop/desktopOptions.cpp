/*
 * Turns the command line into a DesktopOptions and holds the texts printed for --help and for a
 * bad option. The parser tries each argument as a flag first, then as an option with a value, and
 * checks that value before storing it. It stops at the first argument it refuses, with a message
 * in error and the earlier options already stored, so the caller should use the options only when
 * it returns true.
 */
#include "main/desktop/desktopOptions.h"

#include <cstring>

#include "main/dataFolderFits.h"
#include "platform/sdl/desktopControl.h"

// Printed alone after a command-line error and ahead of kDesktopHelp for --help, so the help text
// need not repeat it.
const char* const kDesktopUsage =
    "usage: zelbydog [--data DIR] [--save-dir DIR] [--record FILE] [--replay FILE]\n"
    "                [--renderer auto|gpu|software] [--print-paths] [--print-settings]\n"
    "                [--version] [--help]\n";

const char* const kDesktopHelp =
    "Options:\n"
    "  --data DIR        read Graph/ and Sound/ from DIR\n"
    "  --save-dir DIR    keep the high-score file and screenshots/ in DIR\n"
    "  --print-paths     say which folders are used and why, then exit\n"
    "  --print-settings  show the settings in effect, then exit\n"
    "  --record FILE     write the seed and every key and character played to\n"
    "                    FILE, to be played again with --replay FILE\n"
    "  --replay FILE     play such a file in the window\n"
    "  --renderer WHICH  gpu: draw through SDL's renderer (OpenGL); software: draw\n"
    "                    on the window without it; auto (the default): software\n"
    "                    where the renderer would run on the CPU anyway\n"
    "  --version         print the version, then exit\n"
    "  --help            this text\n"
    "\n"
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

namespace {

bool takesValue(const std::string& name) {
  return name == "--data" || name == "--save-dir" || name == "--record" || name == "--replay" ||
         name == "--renderer";
}

// Expects a name that takesValue accepted: whatever is not matched above lands in replayPath. A
// new option with a value has to be added to both functions, or its value would overwrite the
// replay path.
std::string* valueOf(const std::string& name, DesktopOptions* options) {
  if (name == "--data") return &options->dataFolder;
  if (name == "--save-dir") return &options->saveFolder;
  if (name == "--record") return &options->recordPath;
  if (name == "--renderer") return &options->renderer;
  return &options->replayPath;
}

// Null means the name is no flag, which sends the parser on to the options with a value.
bool* flagOf(const std::string& name, DesktopOptions* options) {
  if (name == "--print-paths") return &options->printPaths;
  if (name == "--print-settings") return &options->printSettings;
  if (name == "--help" || name == "-h") return &options->help;
  if (name == "--version") return &options->version;
  return nullptr;
}

std::string needsValue(const std::string& name) {
  if (name == "--record" || name == "--replay") return name + " needs a FILE";
  if (name == "--renderer") return name + " needs auto, gpu or software";
  return name + " needs a DIR";
}

}  // namespace

bool parseDesktopOptions(int argc, char** argv, DesktopOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    // The value is the next argument whatever it begins with, and a repeated option keeps its last
    // value.
    const std::string name = argv[i];
    if (bool* flag = flagOf(name, options)) {
      *flag = true;
    } else if (!takesValue(name)) {
      *error = "unknown option \"" + name + "\"";
      return false;
    } else if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      *error = needsValue(name);
      return false;
    } else if (DesktopRenderer renderer;
               name == "--renderer" && !desktopRendererNamed(argv[i + 1], &renderer)) {
      *error = needsValue(name);
      // The renderer is looked up here just to refuse a bad name early; the text itself is stored,
      // and run() looks it up again.
      return false;
    } else if (name == "--data" && !dataFolderFits(argv[i + 1])) {
      *error = "--data " + std::string(argv[i + 1]) + ": too long a path for the game's files";
      // The longest file needs 24 bytes with its NUL, so "/games/zd" (9 characters, no final
      // slash) needs 9 + 1 + 24 = 34 bytes of kPathCapacity.
      return false;
    } else {
      *valueOf(name, options) = argv[++i];
    }
  }
  return true;
}
