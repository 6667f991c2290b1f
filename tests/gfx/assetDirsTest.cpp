// The asset folders and the joining of a folder with a file name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfxFixtures.h"
#include "platform/headless/headlessControl.h"

namespace {

// Checks how a folder and a file name are joined in a buffer of fixed size, and which folders
// buildAssetDirs makes from the platform's data folder. A path that does not fit gives an empty
// string, never a shortened one, and loading with empty folders opens nothing. The data folder has
// to be set before buildAssetDirs runs.
TEST(JoinPath, JoinsOrRefusesWhole) {
  const std::string longDir = std::string(1000, 'd') + "/";  // 1001 characters
  struct Case {
    const char* name;
    std::string directory, file;
    bool fits;
  };
  // With the 1001-character folder the second path has kPathCapacity - 1 characters, which leaves
  // one place for the terminator; the third has kPathCapacity and is refused.
  const Case cases[] = {
      {"ordinary", "/games/zd/Graph/", "zelby3.tga", true},
      {"just fits with its terminator", longDir, std::string(kPathCapacity - 1 - 1001, 'f'), true},
      {"one character too many", longDir, std::string(kPathCapacity - 1001, 'f'), false},
      {"empty directory", "", "zelby3.tga", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char out[kPathCapacity];
    // Leaves no terminator in the buffer, so an empty result must have been written by joinPath.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(joinPath(c.directory.c_str(), c.file.c_str(), out), c.fits);
    EXPECT_EQ(std::string(out), c.fits ? c.directory + c.file : std::string());
  }
}

class AssetDirsTest : public ::testing::Test {
 protected:
  void TearDown() override { headlessReset(); }
};

TEST_F(AssetDirsTest, FoldersSitInTheDataFolder) {
  headlessSetDataFolder("/opt/zelby-dog/");
  buildAssetDirs();
  EXPECT_STREQ(graphDir, "/opt/zelby-dog/Graph/");
  EXPECT_STREQ(soundDir, "/opt/zelby-dog/Sound/");
}

// A data folder so long that "Graph/" no longer fits leaves the folders empty,
// and nothing is then opened by a shortened or relative path.
TEST_F(AssetDirsTest, FolderTooLongForAPathGivesEmptyFoldersAndOpensNothing) {
  // This folder has kPathCapacity - 3 characters and would fit alone; the six of "Graph/" take it
  // over.
  const std::string longFolder = "/" + std::string(kPathCapacity - 5, 'z') + "/";
  headlessSetDataFolder(longFolder.c_str());
  buildAssetDirs();
  EXPECT_STREQ(graphDir, "");
  EXPECT_STREQ(soundDir, "");

  TempFolder folder;
  const auto previous = std::filesystem::current_path();
  // A file opened by its bare name would be created here, where the last check would find it.
  std::filesystem::current_path(folder.path());
  ASSERT_TRUE(reserveAssetMemory());
  fillImage(backdrop, 0x1234);
  loadImages();
  loadSounds();
  EXPECT_EQ(backdrop.pixels[0], 0x1234);
  EXPECT_EQ(barkSound.platformId, -1);
  releaseAssets();
  // Moved back before the temporary folder is deleted.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
