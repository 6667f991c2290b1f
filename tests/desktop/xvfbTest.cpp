// The desktop game on a real X server (Xvfb), with keys sent by xdotool as a
// player's keyboard would send them: typing a name, and pausing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "desktopProcess.h"
#include "support/headlessRun.h"
#include "support/caseNames.h"
#include "xScreen.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kPatience = 20s;
constexpr std::chrono::milliseconds kReplayPatience = 180s;

class OnXvfb : public ::testing::Test {
 protected:
  DesktopInstall install;
  std::optional<DesktopProcess> server;
  std::string display;

  void SetUp() override {
    // Xvfb picks a free display and writes its number on the descriptor given.
    server.emplace("/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp",
                                                             "-screen", "0", "1280x1024x24"},
                   install.file("xvfb.out"), install.file("xvfb.err"));
    ASSERT_TRUE(waitForText(install.file("xvfb.out"), "\n", kPatience)) << readWholeFile(install.file("xvfb.err"));
    display = ":" + readWholeFile(install.file("xvfb.out")).substr(0, readWholeFile(install.file("xvfb.out")).find('\n'));
    // Under a loaded machine the server may name its display before it takes
    // clients: wait until one gets through.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (xdotool("getdisplaygeometry") != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << readWholeFile(install.file("xdotool.log"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  DesktopProcess startGame(const std::vector<std::string>& arguments) {
    return DesktopProcess(install.executable(), arguments, install.file("game.out"), install.file("game.err"),
                          // The X and GL driver libraries leak, then unload, out of our reach;
                          // the window-less tests watch the game's own memory.
                          {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display, "XDG_CONFIG_HOME=" + install.file("config"),
                           "ASAN_OPTIONS=detect_leaks=0"});
  }

  // xdotool against this server; its status.
  int xdotool(const std::string& arguments) {
    // Bounded: a search for a window that never opens must fail, not hang.
    const std::string command = "DISPLAY=" + display + " timeout 60 xdotool " + arguments + " >>" + install.file("xdotool.log") +
                                " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What xdotool prints.
  std::string xdotoolOutput(const std::string& arguments) {
    const std::string output = install.file("xdotool.out");
    const std::string command = "DISPLAY=" + display + " timeout 60 xdotool " + arguments + " >" + output + " 2>>" +
                                install.file("xdotool.log");
    return std::system(command.c_str()) == 0 ? readWholeFile(output) : "";
  }

  // The game's window has the keyboard from now on.
  void focusTheGame() {
    ASSERT_EQ(0, xdotool("search --sync --name Zelby-Dog windowfocus --sync")) << readWholeFile(install.file("xdotool.log"));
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
    for (auto it = std::sregex_iterator(recorded.begin(), recorded.end(), line); it != std::sregex_iterator(); ++it) {
      last = (*it)[1];
    }
    return last;
  }
};

// The recorded lost game up to the name screen; ButtonC, which nothing
// heeds, marks in the recording that the screen is showing.
std::string scriptToTheNameScreen() {
  std::ifstream in(std::string(ZD_SOURCE_DIR) + "/tests/replays/gameOverNameEntry.txt");
  std::string script;
  for (std::string line; std::getline(in, line) && line.rfind("# the game is lost", 0) != 0;) script += line + "\n";
  return script + "710 down ButtonC\n711 up ButtonC\n";
}

TEST_F(OnXvfb, TheKeyboardTypesTheNameAndEnterFilesIt) {
  std::ofstream(install.file("game.txt")) << scriptToTheNameScreen();
  DesktopProcess game = startGame({"--replay", install.file("game.txt"), "--record", install.file("keys.txt")});
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "711 up ButtonC\n", kReplayPatience)) << readWholeFile(install.file("game.err"));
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
  EXPECT_EQ(std::string("Zap mx!C.,\0\0", 12), table.substr(0, 12)) << "the score beats every default entry";
  // Of what was typed only Return reached the game as a game key (ButtonA);
  // the last Start is the replay's own, long before the name screen.
  EXPECT_GT(std::stoi(recordedFrameOf("down ButtonA")), 711);
  EXPECT_LT(std::stoi(recordedFrameOf("down Start")), 711);
  EXPECT_EQ("", recordedFrameOf("down ButtonB"));
  EXPECT_EQ("710", recordedFrameOf("down ButtonC")) << "the typed C is a letter, not ButtonC";
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
  // The typed name is in the recording, so the session replays to the same table.
  ScratchFolder replay;
  const std::string data = replay.copyGameData();
  const RunResult run = runHeadless({"--data", data, "--input", install.file("keys.txt")});
  ASSERT_EQ(0, run.exitStatus) << run.errors;
  EXPECT_EQ(table, readWholeFile(data + "/Graph/highscore.dat"));
}

// While paused no frame runs: the frames between two key presses a few
// seconds apart fall short of the time by the length of the pause.
TEST_F(OnXvfb, PPausesTheFramesAndGoesOn) {
  DesktopProcess game = startGame({"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "seed", kPatience)) << readWholeFile(install.file("game.err"));
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("Graph/highscore.dat")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("Down");
  const auto before = std::chrono::steady_clock::now();
  press("p");
  std::this_thread::sleep_for(2s);
  press("Up");  // ignored while paused
  press("p");
  press("Left");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  ASSERT_TRUE(waitForText(install.file("keys.txt"), "up Left\n", kPatience));
  const int first = std::stoi(recordedFrameOf("down Down"));
  const int last = std::stoi(recordedFrameOf("down Left"));
  EXPECT_EQ("", recordedFrameOf("down Up")) << "a key pressed while paused does nothing afterwards";
  const double framesIfRunning = seconds / 0.031;
  EXPECT_LT(last - first, framesIfRunning - 1.5 / 0.031) << "at least 1.5 s of the 2 s without frames";
  EXPECT_GT(last - first, 2) << "the game went on";
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

// The pause holds frames, not the way out: the frame that takes the close runs.
TEST_F(OnXvfb, ClosingWhilePausedEndsTheGame) {
  DesktopProcess game = startGame({"--save-dir", install.file("save")});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("save/highscore.dat")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("p");
  std::this_thread::sleep_for(300ms);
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

// ---- the picture in the window, with each way of drawing -------------------------

struct DrawingCase {
  const char* renderer;
};

void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.renderer; }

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
      const bool inside = x >= left && x < left + picture.width && y >= top && y < top + picture.height;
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

// The paused picture at twice the size, then in a window resized to no whole
// step: the largest whole scale that fits, centred, black around it.
TEST_P(Drawing, ShowsThePictureInWholeStepsCentredInBlack) {
  fs::create_directories(install.file("config/zelbydog"));
  std::ofstream(install.file("config/zelbydog/zelbydog.conf")) << "window-scale = 2\n";
  DesktopProcess game = startGame({"--renderer", GetParam().renderer, "--save-dir", install.file("save")});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(install.file("save/highscore.dat")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  focusTheGame();
  press("p");
  press("F12");
  ASSERT_TRUE(waitForText(install.file("game.out"), "screenshot saved as", kPatience))
      << readWholeFile(install.file("game.err"));
  std::string scaled;
  for (const auto& entry : fs::directory_iterator(install.file("save/screenshots"))) {
    if (entry.path().string().find("-2x.png") != std::string::npos) scaled = entry.path().string();
  }
  const RgbPicture picture = readPngPicture(scaled);
  ASSERT_EQ(picture.width, 352) << "no screenshot at twice the size: " << scaled;
  const unsigned long window = std::stoul(xdotoolOutput("search --name Zelby-Dog"));
  for (const auto& [width, height] : {std::pair{352, 440}, std::pair{500, 700}}) {
    SCOPED_TRACE(testing::Message() << "window " << width << " x " << height);
    ASSERT_EQ(0, xdotool("windowsize " + std::to_string(window) + " " + std::to_string(width) + " " +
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

INSTANTIATE_TEST_SUITE_P(Renderers, Drawing, ::testing::Values(DrawingCase{"software"}, DrawingCase{"gpu"}),
                         zdtest::CaseName());

// Xvfb has no GPU: OpenGL there runs on the CPU, so the game draws without it.
TEST_F(OnXvfb, WithoutAGpuTheGameDrawsWithoutOpenGl) {
  DesktopProcess game = startGame({"--save-dir", install.file("save")});
  EXPECT_TRUE(waitForText(install.file("game.err"), "no GPU to draw with", kPatience))
      << readWholeFile(install.file("game.err"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(install.file("game.err"));
}

}  // namespace
