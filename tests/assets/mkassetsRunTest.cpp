// Runs the asset tool itself: same sources give the same bytes, and broken
// sources stop it with an error instead of a bad file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "builtFiles.h"
#include "support/caseNames.h"

namespace {

using zdtest::operator<<;

namespace fs = std::filesystem;

const std::string kTool = std::string(ZD_BUILD_DIR) + "/mkassets";
const std::string kAssets = std::string(ZD_SOURCE_DIR) + "/assets";

// Gives back the raw status from std::system, not a decoded exit code, so callers may only compare
// it with 0, which means success. The arguments go to the shell as they stand: a path must come
// through inQuotes or a space in it would split it in two. The tool's own messages are discarded.
int runTool(const std::string& arguments) {
  std::string command = "\"" + kTool + "\" " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// Every file under a folder, by path relative to it.
std::map<std::string, std::vector<uint8_t>> filesUnder(const std::string& folder) {
  // Keyed by relative path, so runs into different folders compare equal when their names and
  // bytes agree.
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      files[fs::relative(e.path(), folder).string()] = readBytes(e.path().string());
  return files;
}

TEST(MkAssetsRun, TwoRunsWriteIdenticalBytesMatchingTheBuild) {
  std::string one = freshTempFolder("run-one"), two = freshTempFolder("run-two");
  ASSERT_EQ(runTool("--assets " + inQuotes(kAssets) + " --out " + inQuotes(one)), 0);
  ASSERT_EQ(runTool("--assets " + inQuotes(kAssets) + " --out " + inQuotes(two)), 0);
  auto first = filesUnder(one), second = filesUnder(two);
  // 39 files in all; adding or dropping a built file means changing this sum.
  EXPECT_EQ(first.size(), 29u + 4u + 6u);  // 28 pictures, the small font, four sounds, six icons
  EXPECT_TRUE(first == second);
  // Walks only what the tool wrote, so further files in the build folder don't matter. A missing
  // built copy reads as empty and so differs from any file with content.
  for (const auto& [name, bytes] : first) {
    std::string built = std::string(ZD_BUILD_DIR) + "/" + name;
    EXPECT_TRUE(readBytes(built) == bytes) << name << " differs from the build's copy";
  }
  EXPECT_FALSE(fs::exists(one + "/Graph/highscore.dat"));
  fs::remove_all(one);
  fs::remove_all(two);
}

TEST(MkAssetsRun, RefusesMisuse) {
  EXPECT_NE(runTool(""), 0);
  EXPECT_NE(runTool("--assets " + inQuotes(kAssets)), 0);
  EXPECT_NE(runTool("--out /tmp --bogus x"), 0);
  // The sheet's screens and the sheet come together.
  std::string out = inQuotes(freshTempFolder("halfsheet"));
  // Each of the two sheet options is given without the other; either half alone must be refused.
  EXPECT_NE(runTool("--assets " + inQuotes(kAssets) + " --out " + out + " --screens " + out), 0);
  EXPECT_NE(runTool("--assets " + inQuotes(kAssets) + " --out " + out + " --contact-sheet x.png"),
            0);
  EXPECT_NE(runTool("--assets /nonexistent/assets --out " + inQuotes(freshTempFolder("nowhere"))),
            0);
}

// The find text must occur verbatim in the file, and only its first occurrence is replaced.
struct BrokenSource {
  const char* what;
  const char* file;  // under assets/graph
  const char* find;
  const char* replace;
};

// Each case breaks one line of a copy of the sources.
const BrokenSource kBroken[] = {
    {"near-red that turns into the key", "dog.art", "c c e8382c collar", "c c fa0204 collar"},
    {"key inside an opaque tile", "tiles.art", "c g 3a3026 floor dark speck", "c g key"},
    {"row of the wrong length", "dog.art", "...oooo.........\n", "...oooo..........\n"},
    {"character missing from the legend", "spider.art", "c W ffe8e8 eye glint",
     "c Q ffe8e8 eye glint"},
    {"picture missing", "cloud.art", "image cloud2 20 20", "image cloud3 20 20"},
    {"hand-drawn letter inked on the row kept clear above it", "bigFont.art",
     "image glyphW 16 20\n................\n", "image glyphW 16 20\n.......#........\n"},
};

class MkAssetsBrokenSource : public testing::TestWithParam<BrokenSource> {};

// Works on a private copy of the assets, so the real sources stay untouched and each case has just
// one fault.
TEST_P(MkAssetsBrokenSource, FailsInsteadOfWritingIt) {
  const BrokenSource& b = GetParam();
  std::string work = freshTempFolder("broken"), assets = work + "/assets", out = work + "/out";
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  std::string path = assets + "/graph/" + b.file;
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string s = text.str();
  size_t at = s.find(b.find);
  // A find text gone stale stops the case here; otherwise replace would throw on npos.
  ASSERT_NE(at, std::string::npos) << "the case no longer matches " << b.file;
  // The lengths may differ: the dog.art row goes from 16 characters to 17 before its newline.
  s.replace(at, std::strlen(b.find), b.replace);
  // The temporary stream closes at the end of this statement, so the edit is on disk before the
  // tool starts.
  std::ofstream(path, std::ios::trunc) << s;
  EXPECT_NE(runTool("--assets " + inQuotes(assets) + " --out " + inQuotes(out)), 0) << b.what;
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Cases, MkAssetsBrokenSource, testing::ValuesIn(kBroken),
                         zdtest::CaseName());

}  // namespace
