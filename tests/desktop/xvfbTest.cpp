// The desktop game on a real X server (Xvfb), with keys sent by xdotool as a
// player's keyboard would send them: typing a name, and pausing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "desktopProcess.h"
#include "support/caseNames.h"
#include "support/headlessRun.h"
#include "xScreen.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kPatience = 60s;  // generous: a busy machine is slow, not wrong
constexpr std::chrono::milliseconds kReplayPatience = 180s;

class OnXvfb : public ::testing::Test {
 protected:
  DesktopInstall install;
  std::string screen = "1280x1024x24";  // a fixture may set another before SetUp
  std::optional<DesktopProcess> server;
  std::string display;

  void SetUp() override {
    // Xvfb picks a free display and writes its number on the descriptor given.
    server.emplace(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", screen},
        install.file("xvfb.out"), install.file("xvfb.err"));
    ASSERT_TRUE(waitForText(install.file("xvfb.out"), "\n", kPatience))
        << readWholeFile(install.file("xvfb.err"));
    display = ":" + readWholeFile(install.file("xvfb.out"))
                        .substr(0, readWholeFile(install.file("xvfb.out")).find('\n'));
    // Under a loaded machine the server may name its display before it takes
    // clients: wait until one gets through.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (xdotool("getdisplaygeometry") != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << readWholeFile(install.file("xdotool.log"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  DesktopProcess startGame(const std::vector<std::string>& arguments) {
    return DesktopProcess(
        install.executable(), arguments, install.file("game.out"), install.file("game.err"),
        // The X and GL driver libraries leak, then unload, out of our reach;
        // the window-less tests watch the game's own memory.
        {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display, "XDG_CONFIG_HOME=" + install.file("config"),
         "ASAN_OPTIONS=detect_leaks=0"});
  }

  // xdotool against this server; its status.
  int xdotool(const std::string& arguments) {
    // Bounded: a search for a window that never opens must fail, not hang.
    const std::string command = "DISPLAY=" + display + " timeout 60 xdotool " + arguments + " >>" +
                                install.file("xdotool.log") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // xdotool's output alone.
  std::string xdotoolSays(const std::string& arguments) {
    const std::string command = "DISPLAY=" + display + " timeout 60 xdotool " + arguments + " >" +
                                install.file("xdotool.said") + " 2>>" + install.file("xdotool.log");
    return std::system(command.c_str()) == 0 ? readWholeFile(install.file("xdotool.said")) : "";
  }

  // One property of a window as xprop prints it ("" if xprop fails).
  std::string xprop(const std::string& window, const std::string& property) {
    const std::string command = "DISPLAY=" + display + " timeout 60 xprop -id " + window + " " +
                                property + " >" + install.file("xprop.said") + " 2>>" +
                                install.file("xdotool.log");
    return std::system(command.c_str()) == 0 ? readWholeFile(install.file("xprop.said")) : "";
  }

  // The game's window, found by its class once it is open: "" if it never is.
  std::string gameWindow() {
    const std::string found =
        xdotoolSays(std::string("search --sync --class '^") + ZD_APP_ID + "$'");
    return found.substr(0, found.find('\n'));
  }

  // The window may be mapped, and even made anew for the renderer, before the
  // game gives its size hint: the one that carries the hint is the game's for
  // good ("" if none does in time).
  std::string settledGameWindow() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      const std::string window = gameWindow();
      if (!window.empty() &&
          xprop(window, "WM_NORMAL_HINTS").find("minimum size: 176 by 220") != std::string::npos)
        return window;
      if (std::chrono::steady_clock::now() >= deadline) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // "WIDTHxHEIGHT" of a window, as the X server has it.
  std::string windowSize(const std::string& window) {
    std::smatch match;
    const std::string said = xdotoolSays("getwindowgeometry " + window);
    return std::regex_search(said, match, std::regex("Geometry: ([0-9]+x[0-9]+)")) ? match[1].str()
                                                                                   : said;
  }

  void writeSettings(const std::string& text) {
    fs::create_directories(install.file("config/zelbydog"));
    std::ofstream(install.file("config/zelbydog/zelbydog.conf")) << text;
  }

  // The game's window has the keyboard from now on.
  void focusTheGame() {
    ASSERT_EQ(0, xdotool("search --sync --name Zelby-Dog windowfocus --sync"))
        << readWholeFile(install.file("xdotool.log"));
  }

  // Held a little longer than one frame, as fingers do.
  void press(const std::string& key) {
    ASSERT_EQ(0, xdotool("keydown " + key));
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(0, xdotool("keyup " + key));
    std::this_thread::sleep_for(100ms);
  }

  std::string recordedFrameOf(const std::string& event) {
    std::smatch match;
    const std::string recorded = readWholeFile(install.file("keys.txt"));
    const std::regex line("([0-9]+) " + event + "\n");
    std::string last;
    for (auto it = std::sregex_iterator(recorded.begin(), recorded.end(), line);
         it != std::sregex_iterator(); ++it) {
      last = (*it)[1];
    }
    return last;
  }
};

// The same server with openbox managing its windows, as on a player's desktop.
class UnderAWindowManager : public OnXvfb {
 protected:
  std::optional<DesktopProcess> manager;

  void SetUp() override {
    OnXvfb::SetUp();
    if (HasFatalFailure()) return;
    manager.emplace("/usr/bin/openbox", std::vector<std::string>{}, install.file("openbox.out"),
                    install.file("openbox.err"),
                    std::vector<std::string>{"DISPLAY=" + display, "HOME=" + install.folder()});
    // A window manager of the desktop standards names the current desktop once it runs.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (xdotool("get_desktop") != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << readWholeFile(install.file("openbox.err"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
};

// The manager holds the window to the size hint the game gives it.
TEST_F(UnderAWindowManager, TheWindowCannotBeMadeSmallerThanOnePicture) {
  writeSettings("window-scale = 2\n");
  DesktopProcess game = startGame({});
  const std::string window = settledGameWindow();
  ASSERT_FALSE(window.empty()) << readWholeFile(install.file("game.err"));
  ASSERT_EQ("352x440", windowSize(window));
  // --sync waits for the size to change, which it does: to the smallest allowed.
  ASSERT_EQ(0, xdotool("windowsize --sync " + window + " 100 100"));
  EXPECT_EQ("176x220", windowSize(window));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// Docks match windows to launchers by the class: the desktop entry's id.
TEST_F(OnXvfb, TheWindowsClassIsTheDesktopEntrysId) {
  DesktopProcess game = startGame({});
  const std::string window = gameWindow();
  ASSERT_FALSE(window.empty()) << readWholeFile(install.file("game.err"));
  EXPECT_NE(std::string::npos,
            xdotoolSays(std::string("search --classname '^") + ZD_APP_ID + "$'").find(window));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

using zdtest::operator<<;

struct ScaleCase {
  const char* what;
  const char* asked;
  const char* screen;
  const char* opensAs;
  const char* warning;
};

class StartingScale : public OnXvfb, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  StartingScale() { screen = GetParam().screen; }
};

TEST_P(StartingScale, TheWindowOpensNoLargerThanTheScreen) {
  writeSettings(std::string("window-scale = ") + GetParam().asked + "\n");
  DesktopProcess game = startGame({});
  const std::string window = gameWindow();
  ASSERT_FALSE(window.empty()) << readWholeFile(install.file("game.err"));
  EXPECT_EQ(GetParam().opensAs, windowSize(window));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience));
  EXPECT_EQ(GetParam().warning, readWholeFile(install.file("game.err")));
}

INSTANTIATE_TEST_SUITE_P(
    OnXvfb, StartingScale,
    ::testing::Values(
        ScaleCase{"as asked where it fits", "4", "1280x1024x24", "704x880", ""},
        ScaleCase{"the largest that fits just past it", "5", "1280x1024x24", "704x880",
                  "zelbydog: window-scale = 5 does not fit the screen (1280 x 1024 free); the "
                  "window opens at 4\n"},
        ScaleCase{"the largest that fits the most", "16", "1280x1024x24", "704x880",
                  "zelbydog: window-scale = 16 does not fit the screen (1280 x 1024 free); the "
                  "window opens at 4\n"},
        ScaleCase{"a comfortable one by default", "auto", "1280x1024x24", "704x880", ""},
        ScaleCase{"one picture on a screen too small for two", "auto", "640x400x24", "176x220", ""},
        ScaleCase{"one picture when two are asked for there", "2", "640x400x24", "176x220",
                  "zelbydog: window-scale = 2 does not fit the screen (640 x 400 free); the window "
                  "opens at 1\n"},
        ScaleCase{"one picture even on a smaller screen", "3", "160x200x24", "176x220",
                  "zelbydog: window-scale = 3 does not fit the screen (160 x 200 free); the window "
                  "opens at 1\n"}),
    zdtest::CaseName{});

// On a French keyboard the key where a US keyboard has Z types W: the game's
// letters keep their places, and a key the settings name keeps its label.
TEST_F(OnXvfb, DefaultLettersGoByPlaceAndNamedKeysByLabel) {
  writeSettings("key.ButtonC = Q\n");
  DesktopProcess game = startGame({"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "seed", kPatience))
      << readWholeFile(install.file("game.err"));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("Graph/highscore.dat")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  // Only while the game is connected: a server left without clients resets
  // its keyboard. The game hears of the change before the keys that follow.
  ASSERT_EQ(0, std::system(("setxkbmap -display " + display + " fr >>" +
                            install.file("xdotool.log") + " 2>&1")
                               .c_str()));
  focusTheGame();
  press("z");  // where a US keyboard has W: nothing
  press("q");  // by its label, wherever it is: Button C
  press("w");  // where a US keyboard has Z: Button A
  press("x");  // the same place on both: Button B
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "up ButtonB\n", kPatience))
      << readWholeFile(install.file("keys.txt"));
  const std::string recorded = readWholeFile(install.file("keys.txt"));
  const std::regex downs(" down ([A-Za-z]+)\n");
  std::string pressed;
  for (auto it = std::sregex_iterator(recorded.begin(), recorded.end(), downs);
       it != std::sregex_iterator(); ++it) {
    pressed += (*it)[1].str() + " ";
  }
  EXPECT_EQ("ButtonC ButtonA ButtonB ", pressed) << recorded;
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

class SignalInTheFaultBox : public OnXvfb, public ::testing::WithParamInterface<int> {};

// A missing picture stops the start with a message box; a signal still ends
// the game at once, not when someone presses the box's button.
TEST_P(SignalInTheFaultBox, EndsTheGame) {
  fs::remove(install.file("Graph/brick.tga"));
  DesktopProcess game = startGame({});
  // The message comes with SDL's own signal handlers already in place.
  ASSERT_TRUE(waitForText(install.file("game.err"), "brick.tga (missing)", kPatience))
      << readWholeFile(install.file("game.err"));
  // One that lands before the box is up is SDL's quit request; the next ends it.
  std::optional<int> status;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!(status = game.waitForExit(std::chrono::milliseconds(100))) &&
         std::chrono::steady_clock::now() < deadline) {
    game.signal(GetParam());
  }
  ASSERT_TRUE(status.has_value()) << "the game outlived its message box";
  EXPECT_EQ(-1, *status) << "ended by the signal";
}

INSTANTIATE_TEST_SUITE_P(OnXvfb, SignalInTheFaultBox, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

// The recorded lost game up to the name screen; ButtonC, which nothing
// heeds, marks in the recording that the screen is showing.
constexpr int kMarkFrame = 363;  // the game is lost at 359
std::string scriptToTheNameScreen() {
  std::ifstream in(std::string(ZD_SOURCE_DIR) + "/tests/replays/lostEarly.txt");
  std::string script;
  for (std::string line; std::getline(in, line) && line.rfind("# the game is lost", 0) != 0;)
    script += line + "\n";
  return script + std::to_string(kMarkFrame) + " down ButtonC\n" + std::to_string(kMarkFrame + 1) +
         " up ButtonC\n";
}

TEST_F(OnXvfb, TheKeyboardTypesTheNameAndEnterFilesIt) {
  std::ofstream(install.file("game.txt")) << scriptToTheNameScreen();
  DesktopProcess game =
      startGame({"--replay", install.file("game.txt"), "--record", install.file("keys.txt")});
  ASSERT_TRUE(waitForText(install.file("keys.txt"),
                          std::to_string(kMarkFrame + 1) + " up ButtonC\n", kReplayPatience))
      << readWholeFile(install.file("game.err"));
  focusTheGame();
  // Z, X, C, Space, P and M type here; Shift gives capitals and symbols;
  // BackSpace takes the "q" back; ';' is on no key of the game's keyboard.
  ASSERT_EQ(0, xdotool("type --delay 60 'Zap mx!q;'"));
  press("BackSpace");
  ASSERT_EQ(0, xdotool("type --delay 60 'C.,9'"));  // the tenth character, then one too many
  press("Return");
  const std::string scores = install.file("Graph/highscore.dat");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (readWholeFile(scores).size() != 200 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
  }
  const std::string table = readWholeFile(scores);
  ASSERT_EQ(200u, table.size()) << readWholeFile(install.file("game.err"));
  EXPECT_EQ(std::string("Zap mx!C.,\0\0", 12), table.substr(0, 12))
      << "the score beats every default entry";
  // Of what was typed only Return reached the game as a game key (ButtonA);
  // the last Start is the replay's own, long before the name screen.
  EXPECT_GT(std::stoi(recordedFrameOf("down ButtonA")), kMarkFrame + 1);
  EXPECT_LT(std::stoi(recordedFrameOf("down Start")), kMarkFrame + 1);
  EXPECT_EQ("", recordedFrameOf("down ButtonB"));
  EXPECT_EQ(std::to_string(kMarkFrame), recordedFrameOf("down ButtonC"))
      << "the typed C is a letter, not ButtonC";
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
  // The typed name is in the recording, so the session replays to the same table.
  ScratchFolder replay;
  const std::string data = replay.copyGameData();
  const RunResult run = runHeadless({"--data", data, "--input", install.file("keys.txt")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ(table, readWholeFile(data + "/Graph/highscore.dat"));
}

// While paused no frame runs, judged by the frames the keys were handled in:
// a key let go during the pause waits for the first frame after it, so it is
// handled together with a key pressed at the moment the game goes on, though
// seconds apart; a key pressed during the pause is dropped.
TEST_F(OnXvfb, PPausesTheFramesAndGoesOn) {
  DesktopProcess game = startGame({"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "seed", kPatience))
      << readWholeFile(install.file("game.err"));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("Graph/highscore.dat")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  ASSERT_EQ(0, xdotool("keydown Down"));
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "down Down\n", kPatience));
  press("p");
  ASSERT_EQ(0, xdotool("keyup Down"));
  press("Up");                      // dropped while paused
  std::this_thread::sleep_for(2s);  // some 60 frames, were any running
  ASSERT_EQ(0, xdotool("key p keydown Left"));
  ASSERT_EQ(0, xdotool("keyup Left"));
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "up Left\n", kPatience));
  const int letGo = std::stoi(recordedFrameOf("up Down"));
  const int goneOn = std::stoi(recordedFrameOf("down Left"));
  EXPECT_EQ("", recordedFrameOf("down Up")) << "a key pressed while paused does nothing afterwards";
  EXPECT_GT(letGo, std::stoi(recordedFrameOf("down Down")));
  EXPECT_GE(goneOn, letGo);
  EXPECT_LT(goneOn - letGo, 10) << "the release waited for the pause to end";
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// The pause holds frames, not the way out: the frame that takes the close runs.
TEST_F(OnXvfb, ClosingWhilePausedEndsTheGame) {
  DesktopProcess game = startGame({"--save-dir", install.file("save")});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("save/highscore.dat")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("p");
  std::this_thread::sleep_for(300ms);
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// ---- the picture in the window, with each way of drawing -------------------------

// At 1x the window's surface goes to X as a plain image (sdlX11Picture.cpp),
// unless the window grew too big for that; at 2x through SDL's shared memory.
struct DrawingCase {
  const char* renderer;
  int scale;
  std::vector<std::pair<int, int>> windowSizes;
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
  *os << c.renderer << " at " << c.scale << "x";
}

class Drawing : public OnXvfb, public ::testing::WithParamInterface<DrawingCase> {};

// The window's picture against the F12 screenshot at its scale, placed in the
// middle of black bars: 0 where they agree (within the rounding of a GPU's
// colour conversion), else how many pixels differ.
int differences(const RgbPicture& window, const RgbPicture& picture) {
  const int left = (window.width - picture.width) / 2;
  const int top = (window.height - picture.height) / 2;
  int differing = 0;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside =
          x >= left && x < left + picture.width && y >= top && y < top + picture.height;
      for (int c = 0; c < 3; ++c) {
        const int shown = window.rgb[(y * window.width + x) * 3 + c];
        const int wanted = inside ? picture.rgb[((y - top) * picture.width + x - left) * 3 + c] : 0;
        if (std::abs(shown - wanted) > 2) {
          ++differing;
          break;
        }
      }
    }
  }
  return differing;
}

// The F12 screenshot `width` pixels wide, or an empty picture.
RgbPicture screenshotOfWidth(const std::string& folder, int width) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    RgbPicture picture = readPngPicture(entry.path().string());
    if (picture.width == width) return picture;
  }
  return {};
}

// The paused picture at the case's scale, then in a window resized to no whole
// step: the largest whole scale that fits, centred, black around it.
TEST_P(Drawing, ShowsThePictureInWholeStepsCentredInBlack) {
  const int scale = GetParam().scale;
  writeSettings("window-scale = " + std::to_string(scale) + "\n");
  DesktopProcess game =
      startGame({"--renderer", GetParam().renderer, "--save-dir", install.file("save")});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("save/highscore.dat")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("p");
  press("F12");
  ASSERT_TRUE(waitForText(install.file("game.out"), "screenshot saved as", kPatience))
      << readWholeFile(install.file("game.err"));
  const RgbPicture picture = screenshotOfWidth(install.file("save/screenshots"), 176 * scale);
  ASSERT_EQ(picture.width, 176 * scale) << "no screenshot at the window's scale";
  const std::string found = gameWindow();
  ASSERT_NE(found, "") << readWholeFile(install.file("xdotool.log"));
  const unsigned long window = std::stoul(found);
  for (const auto& [width, height] : GetParam().windowSizes) {
    SCOPED_TRACE(testing::Message() << "window " << width << " x " << height);
    ASSERT_EQ(0, xdotool("windowsize " + found + " " + std::to_string(width) + " " +
                         std::to_string(height)));
    // The paused picture is drawn again once the window has its new size.
    int differing = -1;
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         differing != 0 && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(100ms);
      const RgbPicture shown = captureWindow(display, window);
      if (shown.width == width && shown.height == height) differing = differences(shown, picture);
    }
    EXPECT_EQ(differing, 0);
  }
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

INSTANTIATE_TEST_SUITE_P(Renderers, Drawing,
                         ::testing::Values(DrawingCase{"software", 1, {{176, 220}, {200, 240}}},
                                           DrawingCase{"software", 2, {{352, 440}, {500, 700}}},
                                           DrawingCase{"gpu", 2, {{352, 440}, {500, 700}}}),
                         zdtest::CaseName());

// Xvfb has no GPU: OpenGL there runs on the CPU, so the game draws without it.
TEST_F(OnXvfb, WithoutAGpuTheGameDrawsWithoutOpenGl) {
  DesktopProcess game = startGame({"--save-dir", install.file("save")});
  EXPECT_TRUE(waitForText(install.file("game.out"), "no GPU to draw with", kPatience))
      << readWholeFile(install.file("game.err"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// Under `ulimit -f 1` a screenshot does not fit: F12 says so, leaves neither
// picture behind, and the game goes on (the signal would have ended it).
TEST_F(OnXvfb, F12UnderAFileSizeLimitFailsWithNothingLeft) {
  const std::string shots = install.file("Graph/screenshots");
  DesktopProcess game(
      "/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", install.executable()},
      install.file("game.out"), install.file("game.err"),
      {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display, "XDG_CONFIG_HOME=" + install.file("config"),
       "XDG_RUNTIME_DIR=" + install.runtimeFolder(), "ASAN_OPTIONS=detect_leaks=0"});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("Graph/highscore.dat")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("F12");
  ASSERT_TRUE(waitForText(install.file("game.err"), "cannot write a screenshot", kPatience))
      << readWholeFile(install.file("game.err"));
  EXPECT_TRUE(game.running()) << "ended by the file size signal";
  EXPECT_TRUE(fs::is_empty(shots));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// The stems F12 may choose over the next minute, as the game names them.
std::vector<std::string> comingStems() {
  std::vector<std::string> stems;
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now - 2; t < now + 60; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "zelbydog-%Y-%m-%d_%H-%M-%S", &local);
    stems.push_back(stamp);
  }
  return stems;
}

// In a save folder others can write to, F12 uses only a screenshots/ folder
// of the player's own, and never writes through a link planted under the
// name it is about to take.
TEST_F(OnXvfb, F12WritesOnlyNewFilesInThePlayersOwnFolder) {
  const std::string shared = install.file("shared");
  const std::string shots = shared + "/screenshots";
  fs::create_directories(shots);
  fs::permissions(shared, fs::perms::all);
  const bool foreign = ::chown(shots.c_str(), 65534, 65534) == 0;
  const std::string victim = install.file("victim.txt");
  std::ofstream(victim) << "keep me";

  DesktopProcess game = startGame({"--save-dir", shared});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(shared + "/highscore.dat") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  if (foreign) {
    press("F12");
    ASSERT_TRUE(waitForText(install.file("game.err"), "it is not the player's own", kPatience))
        << readWholeFile(install.file("game.err"));
    EXPECT_TRUE(fs::is_empty(shots));
  }
  fs::remove_all(shots);
  fs::create_directory(shots);
  fs::permissions(shots, fs::perms::owner_all, fs::perm_options::replace);
  for (const std::string& stem : comingStems()) {
    fs::create_symlink(victim, shots + "/" + stem + ".png");
    for (int scale = 2; scale <= 8; ++scale) {
      fs::create_symlink(victim, shots + "/" + stem + "-2-" + std::to_string(scale) + "x.png");
    }
  }
  press("F12");
  ASSERT_TRUE(waitForText(install.file("game.out"), "screenshot saved as", kPatience))
      << readWholeFile(install.file("game.err"));
  EXPECT_EQ("keep me", readWholeFile(victim));
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(shots)) {
    if (entry.is_symlink()) continue;
    ++pictures;
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    EXPECT_EQ("\x89PNG", readWholeFile(entry.path().string()).substr(0, 4)) << entry.path();
  }
  EXPECT_EQ(2, pictures);
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// A screenshots link planted in the save folder (to a folder that would pass
// as the player's own) is refused, not followed.
TEST_F(OnXvfb, F12RefusesAScreenshotsLink) {
  const std::string save = install.file("save");
  const std::string elsewhere = install.file("elsewhere");
  fs::create_directories(save);
  fs::create_directory(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(elsewhere, save + "/screenshots");
  DesktopProcess game = startGame({"--save-dir", save});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(save + "/highscore.dat") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("F12");
  ASSERT_TRUE(waitForText(install.file("game.err"), "it is a link or not a folder", kPatience))
      << readWholeFile(install.file("game.err")) << readWholeFile(install.file("game.out"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_TRUE(fs::is_symlink(save + "/screenshots"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// Two keys bound to one game key: letting go of one leaves the game key held
// while the other still is.
TEST_F(OnXvfb, AGameKeyHeldByTwoKeysGoesUpWithTheLast) {
  writeSettings("key.Left = Left, A\n");
  DesktopProcess game = startGame({"--record", install.file("keys.txt")});
  ASSERT_FALSE(gameWindow().empty()) << readWholeFile(install.file("game.err"));
  focusTheGame();
  ASSERT_EQ(0, xdotool("keydown Left"));
  ASSERT_EQ(0, xdotool("keydown a"));
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(0, xdotool("keyup a"));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ("", recordedFrameOf("up Left")) << readWholeFile(install.file("keys.txt"));
  ASSERT_EQ(0, xdotool("keyup Left"));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (recordedFrameOf("up Left").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_NE("", recordedFrameOf("up Left")) << readWholeFile(install.file("keys.txt"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// Destroyed from outside rather than asked to close, the window ends the game
// as a close does: status 0, no X error.
TEST_F(OnXvfb, AWindowDestroyedFromOutsideEndsTheGameAsACloseDoes) {
  DesktopProcess game = startGame({});
  const std::string window = settledGameWindow();
  ASSERT_FALSE(window.empty()) << readWholeFile(install.file("game.err"));
  std::this_thread::sleep_for(300ms);  // frames run
  ASSERT_EQ(0, xdotool("windowclose " + window));
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
  EXPECT_EQ(std::string::npos, readWholeFile(install.file("game.err")).find("X Error"))
      << readWholeFile(install.file("game.err"));
}

}  // namespace
