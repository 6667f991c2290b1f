// Where the desktop game reads its data and keeps the player's files, for
// every layout and override, with the file system's answers made up per case.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sdl/paths/desktopPaths.h"

namespace {

// Folders that exist, and those of them that may be written, for one case.
std::set<std::string> folders;
// Entries in both sets carry no trailing slash, since the probes strip one before the lookup. A
// probe receives only a path, so these globals are how a case's folders reach it. They keep their
// contents until assigned again, so a test has to set both before it resolves any paths.
std::set<std::string> writable;

// Strips one trailing slash, so "/opt/zd/Graph/" and "/opt/zd/Graph" find the same entry. The
// length test comes first: it leaves "/" whole and keeps back() from being called on an empty
// string.
std::string trimmedSlash(const std::string& path) {
  return path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}
// A plain text match: listing "/opt/zd/Graph" does not make "/opt/zd" exist, and a path still
// holding ".." would not match its shorter form.
bool fakeIsFolder(const std::string& path) { return folders.count(trimmedSlash(path)) != 0; }
bool fakeIsWritable(const std::string& path) { return writable.count(trimmedSlash(path)) != 0; }

struct PathCase {
  const char* name;
  std::set<std::string> folders;
  // Looked up independently of the folders above: the "/tmp/d" case lists its Graph folder here
  // alone.
  std::set<std::string> writable;
  PathRequest request;
  bool installed;
  const char* data;
  const char* save;
  const char* settings;
  // Only whether there is a notice is compared here; the wording is checked by GamePathsNotice for
  // one layout.
  bool saysNotice;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// The defaults describe a player with a home folder, no options and no XDG variables. Arguments
// are positional, so a case that sets the XDG folders has to pass the data and save options first.
PathRequest request(const char* exe, const char* data = "", const char* save = "",
                    const char* xdgData = "", const char* xdgConfig = "",
                    const char* home = "/home/ann") {
  PathRequest r;
  r.executableFolder = exe;
  // Relative to the executable's folder: "/usr/games/" leads to "/usr/share/zelbydog/" and
  // "/usr/local/bin/" to "/usr/local/share/zelbydog/". The sets and the expected results hold
  // those paths without "..", so the resolver has to fold it away before it probes.
  r.installedDataPath = "../share/zelbydog/";
  r.dataOption = data;
  r.saveOption = save;
  r.home = home;
  r.xdgDataHome = xdgData;
  r.xdgConfigHome = xdgConfig;
  return r;
}

// Names become part of the test names, so they must be unique and hold only letters and digits. A
// portable folder that cannot be written moves the scores to the player's data folder and gives a
// notice. An installed game saves there in any case, even where the share folder is writable, so
// those rows expect no notice.
const PathCase kCases[] = {
    {"PortableWritableKeepsScoresBesideThePictures",
     {"/opt/zd/Graph"},
     {"/opt/zd/Graph"},
     request("/opt/zd/"),
     false,
     "/opt/zd/",
     "/opt/zd/Graph/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"PortableReadOnlyFallsBackToThePlayersDataFolder",
     {"/opt/zd/Graph"},
     {},
     request("/opt/zd/"),
     false,
     "/opt/zd/",
     "/home/ann/.local/share/zelbydog/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     true},
    {"InstalledReadsTheShareFolderAndSavesInXdgDataHome",
     {"/usr/share/zelbydog/Graph"},
     {},
     request("/usr/games/", "", "", "/data/ann", "/conf/ann"),
     true,
     "/usr/share/zelbydog/",
     "/data/ann/zelbydog/",
     "/conf/ann/zelbydog/zelbydog.conf",
     false},
    {"InstalledUnderBinWorksToo",
     {"/usr/local/share/zelbydog/Graph"},
     {"/usr/local/share/zelbydog/Graph"},
     request("/usr/local/bin/"),
     true,
     "/usr/local/share/zelbydog/",
     "/home/ann/.local/share/zelbydog/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"PortableWinsWhenBothExist",
     {"/usr/games/Graph", "/usr/share/zelbydog/Graph"},
     {"/usr/games/Graph"},
     request("/usr/games/"),
     false,
     "/usr/games/",
     "/usr/games/Graph/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"RelativeXdgFoldersAreIgnored",
     {"/usr/share/zelbydog/Graph"},
     {},
     request("/usr/games/", "", "", "data", "conf"),
     true,
     "/usr/share/zelbydog/",
     "/home/ann/.local/share/zelbydog/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"DataOptionIsUsedAsGivenAndKeepsScoresThereWhenWritable",
     {"/usr/share/zelbydog/Graph"},
     {"/tmp/d/Graph"},
     request("/usr/games/", "/tmp/d"),
     false,
     "/tmp/d/",
     "/tmp/d/Graph/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"DataOptionOnAReadOnlyFolderFallsBack",
     {},
     {},
     request("/usr/games/", "/cdrom/zd/"),
     false,
     "/cdrom/zd/",
     "/home/ann/.local/share/zelbydog/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     true},
    {"SaveOptionWinsOverEveryLayout",
     {"/usr/share/zelbydog/Graph"},
     {},
     request("/usr/games/", "", "/tmp/scores"),
     true,
     "/usr/share/zelbydog/",
     "/tmp/scores/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     false},
    {"NoGraphAnywhereStaysBesideTheExecutable",
     {},
     {},
     request("/opt/zd/"),
     false,
     "/opt/zd/",
     "/home/ann/.local/share/zelbydog/",
     "/home/ann/.config/zelbydog/zelbydog.conf",
     true},
    {"NoHomeAndAReadOnlyFolderKeepsNoScores",
     {"/opt/zd/Graph"},
     {},
     request("/opt/zd/", "", "", "", "", ""),
     false,
     "/opt/zd/",
     "",
     "",
     true},
};

// Within this namespace the fixture's name hides the game's own GamePaths, which is why the tests
// write ::GamePaths for the result type.
class GamePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(GamePaths, ChoosesTheFoldersAndSaysWhy) {
  const PathCase& c = GetParam();
  // Both sets must be in place before resolveGamePaths runs, because the probes read them during
  // the call.
  folders = c.folders;
  writable = c.writable;
  const ::GamePaths paths = resolveGamePaths(c.request, PathProbe{fakeIsFolder, fakeIsWritable});
  EXPECT_EQ(c.installed, paths.installed);
  EXPECT_EQ(c.data, paths.dataFolder);
  EXPECT_EQ(c.save, paths.saveFolder);
  EXPECT_EQ(c.settings, paths.settingsFile);
  EXPECT_EQ(c.saysNotice, !paths.notice.empty()) << paths.notice;
  // A reason is required in every case, including those where an option settles the folder.
  EXPECT_FALSE(paths.dataReason.empty());
  EXPECT_FALSE(paths.saveReason.empty());
  const std::string described = describeGamePaths(paths);
  EXPECT_NE(std::string::npos, described.find(c.installed ? "installed" : "portable")) << described;
  // With no save folder there is no score file to name. Otherwise the name is appended directly,
  // which relies on the folder ending in a slash, as in "/opt/zd/Graph/highscore.dat".
  if (!paths.saveFolder.empty()) {
    EXPECT_NE(std::string::npos, described.find(paths.saveFolder + "highscore.dat")) << described;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GamePaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           return info.param.name;
                         });

TEST(GamePathsNotice, NamesBothFolders) {
  folders = {"/opt/zd/Graph"};
  // Cleared explicitly, as a case run earlier in the same process may have left entries behind.
  // With Graph present but not writable, the notice has to name both the folder refused and the
  // one used in its place.
  writable = {};
  const ::GamePaths paths =
      resolveGamePaths(request("/opt/zd/"), PathProbe{fakeIsFolder, fakeIsWritable});
  EXPECT_NE(std::string::npos, paths.notice.find("/opt/zd/Graph/")) << paths.notice;
  EXPECT_NE(std::string::npos, paths.notice.find("/home/ann/.local/share/zelbydog/"))
      << paths.notice;
}

}  // namespace
