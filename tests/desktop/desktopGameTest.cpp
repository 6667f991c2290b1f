// The desktop game as a process: its command line, the single running copy,
// a clean end when the system asks it to stop, and what it says without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "desktopFixture.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kPatience = kDesktopPatience;

// The search goes on one character after each match, so overlapping ones count: "aa" is found
// twice in "aaa". An empty part matches at every position and at the end, giving the text's length
// plus one.
size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(DesktopGame, CommandLineMisuseGetsAMessageAndStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    // Also the ending of the output file to read, as in "run.err".
    const char* stream;  // "out" or "err"
    const char* says;
  };
  // Built inside the test because some arguments are paths in this test's own install folder.
  const Case cases[] = {
      {{"--bogus"}, 2, "err", "unknown option \"--bogus\""},
      {{"--record"}, 2, "err", "--record needs a FILE"},
      {{"--record", install.file("no-such-folder/keys.txt")},
       2,
       "err",
       "cannot write the recording"},
      {{"--record", install.file("keys.txt"), "extra"}, 2, "err", "unknown option \"extra\""},
      {{"--data"}, 2, "err", "--data needs a DIR"},
      {{"--save-dir", ""}, 2, "err", "--save-dir needs a DIR"},
      {{"--renderer"}, 2, "err", "--renderer needs auto, gpu or software"},
      {{"--renderer", "opengl"}, 2, "err", "--renderer needs auto, gpu or software"},
      // Past 999 bytes there is no room for "/Graph/highscore.dat.tmp" in the game's paths.
      {{"--data", "/" + std::string(999, 'd')}, 2, "err", "too long a path for the game's files"},
      {{"--replay", install.folder()}, 2, "err", "a folder, not a file"},
      {{"--replay", install.file("no-such-keys.txt")}, 2, "err", "cannot read input"},
      {{"--help"}, 0, "out", "Tab types the highlighted key"},
      {{"--version"}, 0, "out", "zelbydog 1."},
  };
  for (const Case& c : cases) {
    // Every run has the same name, so the trace of the first two arguments is what tells a failing
    // case apart.
    SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    DesktopProcess game = start("run", c.arguments);
    ASSERT_TRUE(game.started());
    // waitForExit gives an optional. An empty one equals no status, so a copy that does not end
    // fails here.
    EXPECT_EQ(c.status, game.waitForExit(kPatience));
    EXPECT_NE(std::string::npos,
              readWholeFile(install.file(std::string("run.") + c.stream)).find(c.says));
  }
  // None of them got as far as the game.
  EXPECT_FALSE(std::filesystem::exists(install.file("Graph/highscore.dat")));
}

// An answer on stdout that the disk would not take is no answer: said, and failed.
TEST_F(DesktopGame, AnAnswerThatCannotBeWrittenFails) {
  const char* const options[] = {"--help", "--version", "--print-paths", "--print-settings"};
  for (const char* option : options) {
    SCOPED_TRACE(option);
    DesktopProcess game(install.executable(), {option}, "/dev/full", install.file("full.err"));
    EXPECT_EQ(1, game.waitForExit(kPatience)) << game.howItEnded();
    EXPECT_NE(std::string::npos, errors("full").find("cannot write to standard output: No space"))
        << errors("full");
  }
}

// `ulimit -f 0` makes every write fail: the recording is then incomplete, and
// the game says so at the end instead of being ended by the signal.
TEST_F(DesktopGame, AFileSizeLimitFailsTheRecordingWithoutEndingTheGame) {
  // Started directly because start() has no place for a shell. After -c the shell takes the
  // executable as $0 and the rest as $@, and exec puts the game in the shell's own process, so the
  // SIGTERM below reaches the game. The runtime folder is passed by hand.
  DesktopProcess game("/bin/sh",
                      {"-c", "ulimit -f 0 && exec \"$0\" \"$@\"", install.executable(), "--record",
                       install.file("keys.txt")},
                      install.file("limited.out"), install.file("limited.err"),
                      {"XDG_RUNTIME_DIR=" + install.runtimeFolder()});
  // The limit stops bytes from being written, not empty files from being created, so highscore.dat
  // still appears as the sign that the game runs.
  ASSERT_TRUE(waitUntilRunning(game));
  game.signal(SIGTERM);
  // Status 1 tells the game's own ending from a death by signal, which would give -1. The message
  // is not checked: limited.err is a file under the same limit and cannot take it.
  EXPECT_EQ(1, game.waitForExit(kPatience));
}

// A recording the disk would not take is never passed off as a whole one.
TEST_F(DesktopGame, ARecordingThatCannotBeWrittenFailsTheRun) {
  // /dev/full can be opened but refuses each write with "no space left". The game therefore starts
  // and fails at its end with status 1, unlike a recording that cannot be opened, which ends it
  // with status 2 at once.
  DesktopProcess game = start("full", {"--record", "/dev/full"});
  ASSERT_TRUE(waitUntilRunning(game)) << errors("full");
  game.signal(SIGTERM);
  EXPECT_EQ(1, game.waitForExit(kPatience)) << errors("full");
  EXPECT_NE(std::string::npos, errors("full").find("the recording /dev/full is incomplete"))
      << errors("full");
}

// A replay's keys of frame 0 reach the game before its first frame, as the
// headless runner plays them (opening the window once threw them away): the
// recording made meanwhile names them at frame 0.
TEST_F(DesktopGame, AReplaysFirstFrameKeysAreHandledBeforeTheFirstFrame) {
  // The temporary stream is closed at the end of this statement, so the replay is complete on disk
  // before the game starts.
  std::ofstream(install.file("replay.txt")) << "seed 7\n0 down Start\n1 up Start\n";
  DesktopProcess game = start(
      "replay", {"--replay", install.file("replay.txt"), "--record", install.file("keys.txt")});
  // Waits for the later of the two keys while the game is still running. Once frame 1's line is in
  // the file, any line for frame 0 must be there as well.
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "1 up Start\n", kPatience)) << errors("replay");
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << errors("replay");
  // The newline in front ties the match to a whole line, so "10 down Start" would not pass for
  // frame 0.
  EXPECT_NE(std::string::npos, readWholeFile(install.file("keys.txt")).find("\n0 down Start\n"))
      << readWholeFile(install.file("keys.txt"));
}

// Both copies run from the same install folder and so compete for one name. The recording at the
// end is matched as a whole, so a single key line would fail it; its 400 hex digits are the 200
// bytes of the score table.
TEST_F(DesktopGame, ASecondCopyBringsTheFirstForwardAndEnds) {
  DesktopProcess first = start("first", {"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitUntilRunning(first)) << errors("first");

  DesktopProcess second = start("second");
  // Finding another copy is no error: the second ends with status 0 and prints nothing.
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_EQ("", errors("second"));
  const char* raised = "zelbydog: another copy asked to come to the front\n";
  // The first copy writes this in its own time, possibly after the second has ended, so the test
  // polls for it.
  ASSERT_TRUE(waitForText(install.file("first.err"), raised, kPatience)) << errors("first");

  // SDL turns the request to stop into a closed window: the game ends as if
  // the player closed it.
  first.signal(SIGTERM);
  EXPECT_EQ(0, first.waitForExit(kPatience)) << errors("first");
  // Counted after the first copy has ended, when its log can no longer grow: one second copy
  // causes exactly one message.
  EXPECT_EQ(1u, countOf(errors("first"), raised)) << errors("first");

  // Nobody touched a key: the recording is its version, rules, seed, starting
  // table and length alone.
  EXPECT_TRUE(std::regex_match(
      readWholeFile(install.file("keys.txt")),
      std::regex("version 2\nrules [0-9]+\nseed [0-9]+\nscores [0-9a-f]{400}\nframes [0-9]+\n")))
      << readWholeFile(install.file("keys.txt"));
}

TEST_F(DesktopGame, TheNameGoesWithACopyThatWasKilled) {
  {
    DesktopProcess killed = start("killed");
    ASSERT_TRUE(waitUntilRunning(killed)) << errors("killed");
    // SIGKILL cannot be caught, so the copy has no chance to give its name back itself.
    killed.signal(SIGKILL);
    // -1 stands for an end by signal. Waiting here also makes sure the copy is gone before the
    // next one asks for the name.
    ASSERT_EQ(-1, killed.waitForExit(kPatience));
  }
  // waitUntilRunning takes this file as its sign. The one left by the killed copy would make it
  // return true before the next copy had got anywhere.
  std::filesystem::remove(install.file("Graph/highscore.dat"));
  DesktopProcess next = start("next");
  // A copy that found the name still taken would end early, and waitUntilRunning would return
  // false.
  ASSERT_TRUE(waitUntilRunning(next)) << errors("next");
  next.signal(SIGTERM);
  EXPECT_EQ(0, next.waitForExit(kPatience)) << errors("next");
}

// SDL would fall back to a driver that shows nothing: the player hears of it
// at once, and the copy never holds the single-instance name.
TEST_F(DesktopGame, WithNoDisplayAtAllItSaysSoWithinASecondBeforeTheLock) {
  // A running copy that owns the name serves as the witness: if the copy without a display got as
  // far as the lock, this one would report being asked to come to the front.
  DesktopProcess holder = start("holder");
  ASSERT_TRUE(waitUntilRunning(holder)) << errors("holder");
  const auto begin = std::chrono::steady_clock::now();
  // The empty values override the defaults that start() would otherwise leave in place, so neither
  // an X11 nor a Wayland display is named.
  DesktopProcess game = start("none", {}, {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="});
  const std::optional<int> status = game.waitForExit(kPatience);
  const auto took = std::chrono::steady_clock::now() - begin;
  // Must be an ASSERT, because reading an empty optional in the next line would be undefined
  // behaviour.
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(1, *status);
  EXPECT_LT(took, 1s);
  const std::string said = errors("none");
  EXPECT_NE(std::string::npos, said.find("zelbydog: cannot open a window: no display found"))
      << said;
  EXPECT_EQ(std::string::npos, errors("holder").find("another copy asked"))
      << "it never met the lock";
  holder.signal(SIGTERM);
  EXPECT_EQ(0, holder.waitForExit(kPatience));
}

TEST_F(DesktopGame, MissingAndUnreadablePicturesAreNamedAndItFails) {
  std::filesystem::remove(install.file("Graph/zelby3.tga"));
  // Opening with trunc and closing leaves a file of 0 bytes, which the game must report as empty
  // and not as missing.
  std::ofstream(install.file("Graph/font.tga"), std::ios::trunc).close();
  DesktopProcess game = start("pictures");
  EXPECT_EQ(1, game.waitForExit(kPatience));
  const std::string said = errors("pictures");
  EXPECT_NE(std::string::npos, said.find(install.file("Graph/"))) << said;
  EXPECT_NE(std::string::npos, said.find("zelby3.tga (missing)")) << said;
  EXPECT_NE(std::string::npos, said.find("font.tga (empty)")) << said;
  // An intact picture must not be listed with the bad ones.
  EXPECT_EQ(std::string::npos, said.find("dogLeft1.tga")) << said;
  // The pictures are checked before the high-score file is opened, so a failed start leaves no
  // table behind.
  EXPECT_FALSE(std::filesystem::exists(install.file("Graph/highscore.dat")));

  // With the whole folder gone the message is a different one: it names the folder as missing.
  std::filesystem::remove_all(install.file("Graph"));
  DesktopProcess again = start("noGraph");
  EXPECT_EQ(1, again.waitForExit(kPatience));
  EXPECT_NE(std::string::npos, errors("noGraph").find(install.file("Graph/") + ", is missing"))
      << errors("noGraph");
}

// A bad value gives way to the default for its whole line, so "Return, Banana" does not keep
// Return alone. Warnings do not stop the game from printing its settings with status 0.
TEST_F(DesktopGame, SettingsAreReadAndEveryBadLineIsNamed) {
  const std::string config = install.file("config");
  std::filesystem::create_directories(config + "/zelbydog");
  std::ofstream(config + "/zelbydog/zelbydog.conf") << "# mine\n"
                                                       "key.Up = W, Up   # two keys\n"
                                                       "key.Start = Return, Banana\n"
                                                       "pad.ButtonA = a, leftshoulder\n"
                                                       "volume = 140\n"
                                                       "mute = yes\n"
                                                       "window-scale = 3\n"
                                                       "loudness = 3\n"
                                                       "key.Jump = Space\n"
                                                       "key.ButtonC = P\n"
                                                       "just some words\n"
                                                       "pause-on-focus-loss = no\n";
  DesktopProcess game = start("settings", {"--print-settings"}, {"XDG_CONFIG_HOME=" + config});
  ASSERT_EQ(0, game.waitForExit(kPatience));
  const std::string shown = readWholeFile(install.file("settings.out"));
  // These are the values after the faults are dealt with: volume 140 becomes the default 100 and
  // ButtonC goes back to pos:C, while pad.ButtonA keeps both its buttons although it is warned
  // about. The newline in each text makes sure nothing follows the value.
  for (const char* line :
       {"key.Up = W, Up\n", "key.Start = Return, Keypad Enter, Space\n",
        "pad.ButtonA = a, leftshoulder\n", "volume = 100\n", "mute = yes\n", "window-scale = 3\n",
        "key.ButtonC = pos:C\n", "pause-on-focus-loss = no\n"}) {
    EXPECT_NE(std::string::npos, shown.find(line)) << line << shown;
  }
  const std::string file = config + "/zelbydog/zelbydog.conf";
  const std::string said = errors("settings");
  for (const std::string& warning : std::vector<std::string>{
           file + ":3: unknown key name \"Banana\"; the default is used",
           file + ":5: volume is a whole number from 0 to 100; the default is used",
           file + ":8: unknown setting \"loudness\"", file + ":9: unknown game key \"Jump\"",
           file + ":4: \"a\" is bound to both ButtonA and Start; it presses both",
           file + ":10: \"P\" belongs to the window", file + ":11: expected \"name = value\""}) {
    EXPECT_NE(std::string::npos, said.find(warning)) << warning << "\n" << said;
  }
  // Seven lines for seven expected warnings: together with the searches above, this shows that
  // nothing else was reported, such as the comment after "W, Up".
  EXPECT_EQ(7, std::count(said.begin(), said.end(), '\n')) << said;
}

// What --print-settings prints is a settings file that means the same: keys
// by name and by place alike.
TEST_F(DesktopGame, PrintedSettingsReadBackAsThemselves) {
  const std::string config = install.file("config");
  std::filesystem::create_directories(config + "/zelbydog");
  std::ofstream(config + "/zelbydog/zelbydog.conf")
      << "key.Up = pos:W, W, Up\nkey.ButtonC = pos:Keypad 5, pos:F5, pos:;\n"
         "key.Down = Down, Comma, pos:Comma, pos:M\n";
  DesktopProcess first = start("first", {"--print-settings"}, {"XDG_CONFIG_HOME=" + config});
  ASSERT_EQ(0, first.waitForExit(kPatience)) << errors("first");
  const std::string printed = readWholeFile(install.file("first.out"));
  EXPECT_NE(std::string::npos, printed.find("key.Up = pos:W, W, Up\n")) << printed;
  EXPECT_NE(std::string::npos, printed.find("key.ButtonA = pos:Z\n"))
      << "the letters by place by default";
  EXPECT_NE(std::string::npos, printed.find("key.ButtonC = Keypad 5, F5, pos:;\n"))
      << "keys that type nothing are places already";
  // The comma by its name, and M by its place (the comma's on a French keyboard).
  EXPECT_NE(std::string::npos, printed.find("key.Down = Down, Comma, pos:Comma, pos:M\n"))
      << printed;
  EXPECT_EQ("", errors("first"));
  std::ofstream(config + "/zelbydog/zelbydog.conf") << printed;
  DesktopProcess again = start("again", {"--print-settings"}, {"XDG_CONFIG_HOME=" + config});
  ASSERT_EQ(0, again.waitForExit(kPatience)) << errors("again");
  EXPECT_EQ(printed, readWholeFile(install.file("again.out")));
  EXPECT_EQ("", errors("again"));
}

// A place bound by pos: is taken as a place, and checked once the keyboard is
// known: here SDL's own US one, where M's place types M, which the window
// takes (on a French keyboard it types a comma).
TEST_F(DesktopGame, ABoundPlaceTheWindowTakesOnThisKeyboardIsSaid) {
  const std::string config = install.file("config");
  std::filesystem::create_directories(config + "/zelbydog");
  std::ofstream(config + "/zelbydog/zelbydog.conf") << "key.ButtonC = C, pos:M\n";
  DesktopProcess game = start("game", {}, {"XDG_CONFIG_HOME=" + config});
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");
  EXPECT_TRUE(
      waitForText(install.file("game.err"),
                  "zelbydog: key.ButtonC: pos:M is M on this keyboard, which belongs to the "
                  "window; it does not reach the game\n",
                  kPatience))
      << errors("game");
  EXPECT_EQ(std::string::npos, errors("game").find("zelbydog.conf:1")) << errors("game");
}

// The parameter says whether zelbydog-headless is copied in beside the game.
class WithoutADisplay : public DesktopGame, public ::testing::WithParamInterface<bool> {};

// The ways to play without a display, and the headless runner only where it
// sits beside the game.
TEST_P(WithoutADisplay, ItSaysSoAndFails) {
  const bool runnerBeside = GetParam();
  if (runnerBeside) std::filesystem::copy_file(ZD_HEADLESS_EXE, install.file("zelbydog-headless"));
  DesktopProcess game =
      start("lost", {}, {"SDL_VIDEODRIVER=x11", "DISPLAY=:4711", "WAYLAND_DISPLAY="});
  const std::optional<int> status = game.waitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(0, *status);
  const std::string said = errors("lost");
  EXPECT_NE(std::string::npos, said.find("zelbydog: cannot open a window")) << said;
  EXPECT_NE(std::string::npos, said.find("SDL_VIDEODRIVER=dummy")) << said;
  EXPECT_EQ(runnerBeside, said.find("use zelbydog-headless") != std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(DesktopGame, WithoutADisplay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Gives the two cases readable names; GoogleTest allows letters and
                           // digits here but no spaces.
                           return std::string(info.param ? "BesideTheHeadlessRunner" : "Alone");
                         });

}  // namespace
