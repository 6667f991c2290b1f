// The game as a player gets it: installed by `cmake --install` into a scratch
// tree that the player cannot write, run as that player with HOME and the XDG
// folders in a scratch home; and the Debian package that CPack makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "desktopProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kPatience = 60s;  // generous: a busy machine is slow, not wrong
// A recorded game of about 930 frames of 31 ms, sanitizers included.
constexpr std::chrono::milliseconds kReplayPatience = 180s;
// As root the game runs as nobody; otherwise the tree is made read-only.
constexpr int kNobody = 65534;

// Gives the command's exit status, or -1 when the shell did not exit by itself. A tool that is not
// installed gives the shell's 127, so a test that needs it fails instead of being skipped.
int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep spaces and $ in a path literal; the word itself must hold no single quote,
// which would end the quoting.
std::string shellWord(const std::string& word) { return "'" + word + "'"; }

// One installation serves the whole suite, while each test gets a home folder of its own. The
// static members outlive the fixture objects, which GoogleTest makes anew for each test.
class InstalledGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The temporary install lends its random name and is gone, folder included, by the end of this
    // statement; the suffix makes a new path next to it.
    root_ = new std::string(DesktopInstall().folder() + "-installed");
    fs::create_directories(*root_);
    // DESTDIR goes in front of the prefix, so the game lands in dest/usr/games. A failure is only
    // noted here; SetUp reports it with the log for each test.
    installed_ = shell("DESTDIR=" + shellWord(*root_ + "/dest") + " " + shellWord(ZD_CMAKE) +
                       " --install " + shellWord(ZD_BUILD_DIR) + " --prefix /usr >" +
                       shellWord(*root_ + "/install.log") + " 2>&1") == 0;
    // Nobody else may write the installed tree; the player least of all.
    shell("chmod -R a-w " + shellWord(*root_ + "/dest"));
  }
  static void TearDownTestSuite() {
    // Deleting a file needs write permission on its folder, so this comes before remove_all. It
    // also reopens the portable copy that one test puts under root_.
    shell("chmod -R u+w " + shellWord(*root_));
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
  }

  void SetUp() override {
    ASSERT_TRUE(installed_) << readWholeFile(*root_ + "/install.log");
    if (::geteuid() == 0) {
      ASSERT_EQ("", whatOtherUsersCannotReach(*root_));
    }
    home_ = *root_ + "/home-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(home_ + "/runtime");
    fs::permissions(home_ + "/runtime", fs::perms::owner_all);
    // Last, so that runtime/ changes owner as well. Whatever the test itself adds to the home
    // later belongs to root.
    if (::geteuid() == 0) shell("chown -R " + std::to_string(kNobody) + " " + shellWord(home_));
  }

  std::string dest(const std::string& path) const { return *root_ + "/dest" + path; }
  std::string home(const std::string& path) const { return home_ + "/" + path; }

  // The executable run as a player who owns only the scratch home.
  DesktopProcess runAsPlayer(const std::string& executable,
                             const std::vector<std::string>& arguments, const std::string& name,
                             const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv = arguments;
    std::string program = executable;
    if (::geteuid() == 0) {
      // The command becomes setpriv --reuid=65534 --regid=65534 --clear-groups, the executable,
      // then its arguments. setpriv replaces itself with the game, so the pid that DesktopProcess
      // signals and waits for is the game's.
      argv.insert(argv.begin(),
                  {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                   "--clear-groups", executable});
      program = "/usr/bin/setpriv";
    }
    // Empty XDG variables count as unset and hide the tester's own, so the game falls back to
    // folders under HOME. The runtime folder has to be named here: the default is run/ beside the
    // program started, which is in /usr/bin under setpriv and in the read-only tree otherwise.
    std::vector<std::string> variables = {"HOME=" + home_, "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                                          "XDG_RUNTIME_DIR=" + home("runtime")};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // DesktopProcess cannot be copied; the returned object is built directly in the caller's
    // variable, so one destructor kills and reaps the child.
    return DesktopProcess(program, argv, home(name + ".out"), home(name + ".err"), variables);
  }

  static std::string* root_;
  static bool installed_;
  std::string home_;
};

std::string* InstalledGame::root_ = nullptr;
bool InstalledGame::installed_ = false;

bool waitForSize(const std::string& path, uintmax_t size, DesktopProcess& game,
                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::error_code error;
    // A missing file sets error and just means another round. The size is looked at before the
    // game, so a file completed right before the game ended still counts.
    if (fs::file_size(path, error) == size && !error) return true;
    if (!game.running() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(100ms);
  }
}

TEST_F(InstalledGame, SaysWhereItsFilesAre) {
  DesktopProcess game = runAsPlayer(dest("/usr/games/zelbydog"), {"--print-paths"}, "paths");
  // waitForExit gives an empty optional on a timeout, which equals no number, so this fails for a
  // hanging game as well as for a bad status.
  ASSERT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(home("paths.err"));
  const std::string said = readWholeFile(home("paths.out"));
  EXPECT_NE(std::string::npos, said.find("layout:      installed")) << said;
  EXPECT_NE(std::string::npos, said.find(dest("/usr/share/zelbydog/"))) << said;
  EXPECT_NE(std::string::npos, said.find(home(".local/share/zelbydog/highscore.dat"))) << said;
  EXPECT_NE(std::string::npos, said.find(home(".config/zelbydog/zelbydog.conf"))) << said;
  EXPECT_FALSE(fs::exists(home(".local"))) << "asking makes nothing";
}

// The recorded game that ends with "Rex" on the table, played in the window.
TEST_F(InstalledGame, AFinishedGameFilesTheScoreInThePlayersDataFolder) {
  const std::string script = home("game.txt");
  fs::copy_file(std::string(ZD_SOURCE_DIR) + "/tests/replays/lostEarly.txt", script);
  // The copy keeps the source file's mode and, under root, is made after SetUp handed the home to
  // nobody; without this bit the player might not be able to read it.
  fs::permissions(script, fs::perms::others_read, fs::perm_options::add);
  DesktopProcess game = runAsPlayer(dest("/usr/games/zelbydog"), {"--replay", script}, "game");
  const std::string scores = home(".local/share/zelbydog/highscore.dat");
  // The size is what tells a filed score: the file alone also appears without a replay, as
  // AReadOnlyPortableFolderKeepsTheScoresAtHome expects.
  ASSERT_TRUE(waitForSize(scores, 200, game, kReplayPatience)) << readWholeFile(home("game.err"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience)) << readWholeFile(home("game.err"));
  EXPECT_EQ(readWholeFile(std::string(ZD_SOURCE_DIR) + "/tests/replays/lostEarly.highscore.dat"),
            readWholeFile(scores))
      << "the same table as the headless replay files";
  EXPECT_FALSE(fs::exists(dest("/usr/share/zelbydog/Graph/highscore.dat")));
  EXPECT_EQ("", readWholeFile(home("game.err")));
}

// A portable folder the player cannot write: said once, scores kept at home.
TEST_F(InstalledGame, AReadOnlyPortableFolderKeepsTheScoresAtHome) {
  const std::string portable = *root_ + "/portable-" + std::to_string(::getpid());
  fs::create_directories(portable);
  fs::copy(dest("/usr/share/zelbydog"), portable, fs::copy_options::recursive);
  fs::copy_file(dest("/usr/games/zelbydog"), portable + "/zelbydog");
  shell("chmod -R a-w " + shellWord(portable));
  DesktopProcess game = runAsPlayer(portable + "/zelbydog", {}, "portable");
  const std::string scores = home(".local/share/zelbydog/highscore.dat");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!fs::exists(scores) && game.running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(fs::exists(scores)) << readWholeFile(home("portable.err"));
  game.signal(SIGTERM);
  EXPECT_EQ(0, game.waitForExit(kPatience));
  const std::string said = readWholeFile(home("portable.err"));
  // Compared with the whole of stderr, so a second copy of the line or any other message fails
  // too.
  EXPECT_EQ("zelbydog: " + portable + "/Graph/ cannot be written; scores are kept in " +
                home(".local/share/zelbydog/") + " instead\n",
            said);
  EXPECT_FALSE(fs::exists(portable + "/Graph/highscore.dat"));
}

// The package has no headless runner, so nothing the game says may send the
// player to one.
TEST_F(InstalledGame, ItsMessagesNameOnlyWhatIsInstalled) {
  DesktopProcess help = runAsPlayer(dest("/usr/games/zelbydog"), {"--help"}, "help");
  ASSERT_EQ(0, help.waitForExit(kPatience));
  // No display: a server that is not there, and no Wayland either.
  DesktopProcess lost = runAsPlayer(dest("/usr/games/zelbydog"), {}, "lost",
                                    {"SDL_VIDEODRIVER=x11", "DISPLAY=:4711", "WAYLAND_DISPLAY="});
  // x11 replaces the dummy driver that childEnvironment sets, because a test's settings come last;
  // with the dummy the game would not need a display at all.
  ASSERT_NE(0, lost.waitForExit(kPatience));
  for (const char* said : {"help.out", "help.err", "lost.out", "lost.err"}) {
    EXPECT_EQ(std::string::npos, readWholeFile(home(said)).find("headless"))
        << said << ": " << readWholeFile(home(said));
  }
  EXPECT_NE(std::string::npos, readWholeFile(home("lost.err")).find("cannot open a window"));
}

TEST_F(InstalledGame, DesktopEntryAndMetainfoValidate) {
  const std::string entry = dest("/usr/share/applications/") + ZD_APP_ID + ".desktop";
  const std::string metainfo = dest("/usr/share/metainfo/") + ZD_APP_ID + ".metainfo.xml";
  EXPECT_EQ(0, shell("desktop-file-validate " + shellWord(entry) + " >" + shellWord(home("d.log")) +
                     " 2>&1"))
      << readWholeFile(home("d.log"));
  EXPECT_EQ(0, shell("appstreamcli validate --strict --no-net " + shellWord(metainfo) + " >" +
                     shellWord(home("a.log")) + " 2>&1"))
      << readWholeFile(home("a.log"));
  EXPECT_NE(std::string::npos, readWholeFile(entry).find("Categories=Game;ArcadeGame;"));
  // The window's class is the entry's id; docks that look at this line agree.
  EXPECT_NE(std::string::npos,
            readWholeFile(entry).find(std::string("\nStartupWMClass=") + ZD_APP_ID + "\n"));
  // 48 looks for hicolor/48x48/apps/zelbydog.png; the size in the message tells which icon is
  // missing.
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    EXPECT_TRUE(
        fs::exists(dest("/usr/share/icons/hicolor/" + side + "x" + side + "/apps/zelbydog.png")))
        << size;
  }
  EXPECT_TRUE(fs::exists(dest("/usr/share/man/man6/zelbydog.6.gz")));
}

// Every group of a regular expression's matches in text, one string per match.
std::vector<std::string> allMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  // The iterator keeps pointing at text and expression, so both must outlive the loop. Each search
  // goes on where the last match ended: a pattern that starts and ends with a newline finds two
  // entries only if a blank line or other text separates them.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
       it != std::sregex_iterator(); ++it) {
    std::string groups;
    // Group 0 is the whole match and is left out; groups a and b become "a b".
    for (size_t i = 1; i < it->size(); ++i) groups += (i > 1 ? " " : "") + (*it)[i].str();
    found.push_back(groups);
  }
  return found;
}

TEST_F(InstalledGame, TheLicencesLieBesideTheCopyrightFile) {
  const std::string doc = dest("/usr/share/doc/zelbydog/");
  const std::string copyright = readWholeFile(doc + "copyright");
  ASSERT_FALSE(copyright.empty());
  // Each licence a Files paragraph names has its text in a paragraph of its own.
  const std::vector<std::string> used =
      allMatches(copyright, "\nFiles: [^\n]*\n(?:[^\n]+\n)*?License: ([^\n]+)\n");
  // The lazy middle part of the pattern steps over non-empty lines, so a match stays within one
  // paragraph and takes its first License line. The order of the paragraphs counts, and a repeated
  // licence would fail.
  EXPECT_EQ((std::vector<std::string>{"Expat", "OFL-1.1", "Bitstream-Vera"}), used) << copyright;
  for (const std::string& licence : used) {
    // The blank line before License skips the ones inside Files paragraphs, and the indented line
    // after it makes sure some text follows.
    EXPECT_EQ(1u, allMatches(copyright, "\n\nLicense: (" + licence + ")\n [^\n]").size())
        << licence;
  }
  for (const char* text : {"terminus-font-OFL.txt", "dejavu-fonts-licence.txt"}) {
    EXPECT_EQ(readWholeFile(std::string(ZD_SOURCE_DIR) + "/docs/licences/" + text),
              readWholeFile(doc + text))
        << text;
  }
}

// NEWS.md's entries, newest first, are the changelog's and the metainfo's.
TEST_F(InstalledGame, TheChangelogAndTheReleasesAreTheNews) {
  // Two groups, version and date, which allMatches joins with a space. The release pattern below
  // captures the same pair, so the two lists compare directly, order included.
  const std::string heading = "\n## ([0-9.]+) \\(([0-9-]+)\\)\n";
  const std::vector<std::string> news =
      allMatches(readWholeFile(std::string(ZD_SOURCE_DIR) + "/NEWS.md"), heading);
  ASSERT_FALSE(news.empty());
  const std::string metainfo =
      readWholeFile(dest("/usr/share/metainfo/") + ZD_APP_ID + ".metainfo.xml");
  EXPECT_EQ(news, allMatches(metainfo, "<release version=\"([^\"]+)\" date=\"([^\"]+)\">"))
      << metainfo;

  const std::string changelog = home("changelog");
  // The last redirection covers dpkg-parsechangelog alone, so its warnings end up in the parsed
  // file, where the final check looks for them.
  ASSERT_EQ(0, shell("gzip -dc " + shellWord(dest("/usr/share/doc/zelbydog/changelog.gz")) + " >" +
                     shellWord(changelog) + " && dpkg-parsechangelog -l " + shellWord(changelog) +
                     " --all --format rfc822 >" + shellWord(changelog + ".parsed") + " 2>&1"))
      << readWholeFile(changelog + ".parsed");
  const std::string parsed = readWholeFile(changelog + ".parsed");
  std::vector<std::string> entries;
  for (const std::string& version : allMatches(parsed, "\nVersion: ([^\n]+)\n"))
    entries.push_back(version);
  std::vector<std::string> newsVersions;
  // Keeps what stands before the space, the version; the changelog must carry it bare, as a Debian
  // revision after it would not compare equal.
  for (const std::string& entry : news) newsVersions.push_back(entry.substr(0, entry.find(' ')));
  EXPECT_EQ(newsVersions, entries) << parsed;
  EXPECT_EQ(std::string::npos, parsed.find("warning")) << parsed;
}

TEST_F(InstalledGame, TheDebianPackageHoldsTheGameAndNamesItsLibraries) {
  const std::string out = home("package");
  ASSERT_EQ(0, shell(shellWord(ZD_CPACK) + " -G DEB --config " +
                     shellWord(std::string(ZD_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                     shellWord(out) + " >" + shellWord(home("cpack.log")) + " 2>&1"))
      << readWholeFile(home("cpack.log"));
  std::string deb;
  // The package's file name is not fixed here, so the extension finds it; a look at the top level
  // is enough.
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  ASSERT_FALSE(deb.empty());
  ASSERT_EQ(0,
            shell("dpkg-deb -c " + shellWord(deb) + " >" + shellWord(home("list")) +
                  " && dpkg-deb -f " + shellWord(deb) + " Depends >" + shellWord(home("depends"))));
  const std::string list = readWholeFile(home("list"));
  // dpkg-deb prints member paths with a leading ./, so the names carry it too.
  for (const std::string& file : std::vector<std::string>{
           "./usr/games/zelbydog", "./usr/share/zelbydog/Graph/font.tga",
           "./usr/share/zelbydog/Sound/Bark.wav", "./usr/share/zelbydog/icons/zelbydog-48.png",
           "./usr/share/icons/hicolor/256x256/apps/zelbydog.png",
           std::string("./usr/share/applications/") + ZD_APP_ID + ".desktop",
           std::string("./usr/share/metainfo/") + ZD_APP_ID + ".metainfo.xml",
           "./usr/share/man/man6/zelbydog.6.gz", "./usr/share/doc/zelbydog/copyright",
           "./usr/share/doc/zelbydog/changelog.gz",
           "./usr/share/doc/zelbydog/terminus-font-OFL.txt"}) {
    EXPECT_NE(std::string::npos, list.find(file)) << file;
  }
  EXPECT_EQ(std::string::npos, list.find("highscore.dat"));
  const std::string depends = readWholeFile(home("depends"));
  for (const char* library : {"libsdl2-2.0-0", "libpng16-16", "libc6"}) {
    // Matches the bare name, so a version condition after it does not matter.
    EXPECT_NE(std::string::npos, depends.find(library)) << depends;
  }
}

}  // namespace
