// zelbydog.conf as a player or a prankster may leave it: start-up never
// waits on it, never floods stderr, and every message says what is used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktopFixture.h"

namespace fs = std::filesystem;

namespace {

// Puts each awkward kind of settings file in place, runs the game with --print-settings, and
// checks three things: exit status 0, the messages on stderr and the settings printed. A Shape
// says what is created at the configuration path, and a table row pairs it with the expected
// output. One parameterised test walks the table; a separate test covers a file without read
// permission, which needs a different user when run as root.
enum class Shape { Text, Fifo, Folder, LinkToZero, LinkLoop };

// Each entry of said must directly follow "zelbydog: " and the file's path, so it starts with the
// colon. An empty said or shown checks nothing by itself; the exact warnings count is what catches
// an unexpected message.
struct SettingsCase {
  const char* name;
  Shape shape;
  std::string text;                // the file, for Shape::Text
  std::vector<std::string> said;   // on stderr, after "FILE"
  std::vector<std::string> shown;  // lines of --print-settings
  int warnings;                    // lines on stderr
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

std::string manyBadLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "nonsense\n";
  return text;
}

// Must stay above kCases, whose initialiser copies it: globals in one source file are initialised
// in order.
const std::string kDefaultUp = "key.Up = Up\n";

// TooLarge is 11 + 70000 bytes, over the 65536 allowed, and its valid volume = 5 must be dropped
// with the rest. NulByte passes the length 14 explicitly, because a plain literal would end at the
// NUL.
const SettingsCase kCases[] = {
    {"Fifo",
     Shape::Fifo,
     "",
     {": not a regular file; every setting is the default"},
     {kDefaultUp},
     1},
    {"Folder",
     Shape::Folder,
     "",
     {": a folder, not a file; every setting is the default"},
     {kDefaultUp},
     1},
    {"LinkToZero",
     Shape::LinkToZero,
     "",
     {": not a regular file; every setting is the default"},
     {kDefaultUp},
     1},
    {"LinkLoop",
     Shape::LinkLoop,
     "",
     {": a loop of links; every setting is the default"},
     {kDefaultUp},
     1},
    {"TooLarge",
     Shape::Text,
     "volume = 5\n" + std::string(70000, '#'),
     {": larger than 64 KiB; every setting is the default"},
     {"volume = 100\n"},
     1},
    {"ManyBadLines",
     Shape::Text,
     "volume = 5\n" + manyBadLines(1000),
     {":2: expected \"name = value\"; the line is ignored", ":21: expected",
      ": 980 more problems not shown"},
     {"volume = 5\n"},
     21},
    {"LongLine",
     Shape::Text,
     "volume = 5" + std::string(2000, ' ') + "\nmute = yes\n",
     {":1: longer than 1024 bytes; the line is ignored"},
     {"volume = 100\n", "mute = yes\n"},
     1},
    {"LongNameEchoedShort",
     Shape::Text,
     std::string(500, 'x') + " = 1\n",
     {":1: unknown setting \"" + std::string(40, 'x') + "...\"; the line is ignored"},
     {},
     1},
    {"ByteOrderMark", Shape::Text, "\xEF\xBB\xBFvolume = 7\n", {}, {"volume = 7\n"}, 0},
    {"EarlierValueKept",
     Shape::Text,
     "key.Up = W\nvolume = 9\nkey.Up = Banana\nvolume = loud\n",
     {":3: unknown key name \"Banana\"; line 1's value is kept",
      ":4: volume is a whole number from 0 to 100; line 2's value is kept"},
     {"key.Up = W\n", "volume = 9\n"},
     2},
    {"OverlongUtf8",
     Shape::Text,
     "key.Up = \xC1\x90\n",
     {":1: key name \"??\" is not readable text; the default is used"},
     {kDefaultUp},
     1},
    {"ControlCharacter",
     Shape::Text,
     "key.Up = \x1b\n",
     {":1: key name \"?\" is not readable text; the default is used"},
     {kDefaultUp},
     1},
    {"Utf8KeyName", Shape::Text, "key.Up = \xC3\xA9\n", {}, {"key.Up = \xC3\xA9\n"}, 0},
    {"NulByte",
     Shape::Text,
     std::string("volume = 5\0 0\n", 14),
     {":1: a NUL byte in the line; the default is used"},
     {"volume = 100\n"},
     1},
    {"Renderer", Shape::Text, "renderer = software\n", {}, {"renderer = software\n"}, 0},
    {"UnknownRenderer",
     Shape::Text,
     "renderer = fast\n",
     {":1: renderer is auto, gpu or software; the default is used"},
     {"renderer = auto\n"},
     1},
    {"KeyOfTwoGameKeys",
     Shape::Text,
     "key.Up = Up\nkey.Left = Z\n",
     {":2: \"Z\" is bound to both Left and ButtonA; it presses both"},
     {"key.Left = Z\n"},
     1},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class SettingsFile : public DesktopGame, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFile, StartUpSaysWhatIsUsed) {
  const SettingsCase& c = GetParam();
  const std::string config = install.file("config");
  const std::string file = config + "/zelbydog/zelbydog.conf";
  fs::create_directories(config + "/zelbydog");
  switch (c.shape) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    case Shape::Text: std::ofstream(file, std::ios::binary) << c.text; break;
    // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes.
    case Shape::Fifo: ASSERT_EQ(0, ::mkfifo(file.c_str(), 0644)); break;
    case Shape::Folder: fs::create_directory(file); break;
    // /dev/zero has no end, so reading until end of file would never finish.
    case Shape::LinkToZero: fs::create_symlink("/dev/zero", file); break;
    case Shape::LinkLoop: fs::create_symlink(file, file); break;
  }
  DesktopProcess game = start("settings", {"--print-settings"}, {"XDG_CONFIG_HOME=" + config});
  // The wait is bounded, so a start-up stuck on the file fails here.
  ASSERT_EQ(0, game.waitForExit(kDesktopPatience)) << game.howItEnded() << "\n"
                                                   << errors("settings");
  const std::string said = errors("settings");
  for (const std::string& fragment : c.said) {
    EXPECT_NE(std::string::npos, said.find("zelbydog: " + file + fragment)) << fragment << "\n"
                                                                            << said;
  }
  EXPECT_EQ(c.warnings, std::count(said.begin(), said.end(), '\n')) << said;
  const std::string shown = readWholeFile(install.file("settings.out"));
  // The newline ending each expected line keeps "volume = 5" from matching "volume = 50".
  for (const std::string& line : c.shown)
    EXPECT_NE(std::string::npos, shown.find(line)) << line << shown;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SettingsFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) {
                           // Becomes part of the test's name, so case names must be unique and
                           // free of spaces.
                           return info.param.name;
                         });

// Root reads every file, so the game then runs as nobody (for
// --print-settings it needs no folder of its own).
TEST_F(DesktopGame, AnUnreadableSettingsFileIsNamed) {
  const std::string config = install.file("config");
  const std::string file = config + "/zelbydog/zelbydog.conf";
  fs::create_directories(config + "/zelbydog");
  std::ofstream(file) << "volume = 5\n";
  // Comes after the write, which needs the permissions itself.
  fs::permissions(file, fs::perms::none);
  std::vector<std::string> command = {"--print-settings"};
  std::string executable = install.executable();
  if (::geteuid() == 0) {
    // The other user must be able to reach the folder, or the refusal could come from a parent
    // folder instead of the file.
    ASSERT_EQ("", whatOtherUsersCannotReach(config + "/zelbydog"));
    // Inserted in front, giving setpriv its options, then the game, then --print-settings. The
    // list copies executable, so that is reassigned only afterwards.
    command.insert(command.begin(),
                   {"--reuid=65534", "--regid=65534", "--clear-groups", executable});
    executable = "/usr/bin/setpriv";
  }
  DesktopProcess game(executable, command, install.file("settings.out"),
                      install.file("settings.err"),
                      {"XDG_CONFIG_HOME=" + config, "XDG_RUNTIME_DIR=" + install.runtimeFolder()});
  ASSERT_EQ(0, game.waitForExit(kDesktopPatience)) << game.howItEnded() << "\n"
                                                   << errors("settings");
  EXPECT_NE(std::string::npos,
            errors("settings").find(file + ": Permission denied; every setting is the default"))
      << errors("settings");
  // The default 100, not the file's 5, shows that nothing was read from it.
  EXPECT_NE(std::string::npos, readWholeFile(install.file("settings.out")).find("volume = 100\n"));
}

}  // namespace
