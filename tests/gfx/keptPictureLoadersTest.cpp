// Every loader makes the pictures kept so far stale: a picture drawn from the
// assets before a load is drawn afresh after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfx/blitters.h"
#include "gfx/keptPicture.h"
#include "gfx/text.h"
#include "gfxFixtures.h"
#include "platform/headless/headlessControl.h"
#include "support/caseNames.h"

namespace {

// Each case shows one kept picture, runs a loader, shows it again, then compares that with a
// drawing made while keeping is off. The fixture first fills the backdrop and the big font with
// marker pixels, so that a load changes what is drawn. The kept picture outlives the cases, so
// each setup has to make it stale.
KeptPicture<0, kFrameHeight> kept("loader test");

void drawBackdropAndLetter() {
  drawBackground(backdrop);
  drawBigText("A", 20, 20);
}

std::vector<uint16_t> keptFrame() {
  kept.show({}, drawBackdropAndLetter);
  return frameCopy();
}

struct LoaderCase {
  const char* name;
  void (*load)(const TempFolder& folder);
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

const LoaderCase kLoaders[] = {
    // An empty Graph/ folder: every image is read as black.
    {"images", [](const TempFolder&) { loadImages(); }},
    {"fonts",
     [](const TempFolder& folder) {
       // Index 9 converts to 0x4041 (9 / 4 = 2 in green, 9 % 4 = 1 in blue), so the letter differs
       // from the 0x4321 set up before.
       writeBytes(folder.file("Graph/font.tga"),
                  makeTga(kAtlasWidth, kAtlasHeight, distinctMap(),
                          std::vector<uint8_t>(kAtlasWidth * kAtlasHeight, 9)));
       loadFonts(folder.file("Graph/font.tga").c_str(), nullptr);
     }},
    {"memory reserved anew",
     [](const TempFolder&) {
       releaseAssets();
       ASSERT_TRUE(reserveAssetMemory());
     }},
};

class KeptPictureLoaders : public ::testing::TestWithParam<LoaderCase> {
 protected:
  void SetUp() override {
    headlessReset();
    std::filesystem::create_directory(folder.path() / "Graph");
    headlessSetDataFolder(folder.withSlash().c_str());
    buildAssetDirs();
    ASSERT_TRUE(reserveAssetMemory());
    loadFonts(folder.file("Graph/none.tga").c_str(), nullptr);
    fillImage(backdrop, 0x1234);
    std::fill(BigFontAtlas, BigFontAtlas + kAtlasWidth * kAtlasHeight, uint16_t{0x4321});
    // The fills above write pixels directly, without a loader, so the change must be announced
    // here or the last case's picture could be shown.
    noteAssetsChanged();
    useBefore = keptPictureUse();
    setKeptPictureUse(KeptPictureUse::Keep);
  }
  void TearDown() override {
    setKeptPictureUse(useBefore);
    releaseAssets();
    headlessReset();
  }

  TempFolder folder;
  KeptPictureUse useBefore = KeptPictureUse::Keep;
};

TEST_P(KeptPictureLoaders, DrawTheKeptPicturesAfresh) {
  const std::vector<uint16_t> before = keptFrame();
  GetParam().load(folder);
  const std::vector<uint16_t> after = keptFrame();
  setKeptPictureUse(KeptPictureUse::Off);
  const std::vector<uint16_t> fresh = keptFrame();
  // Without a visible change, a stale picture would equal the fresh one and the check below would
  // prove nothing.
  ASSERT_NE(before, fresh) << "the load shows";
  EXPECT_TRUE(after == fresh);
}

INSTANTIATE_TEST_SUITE_P(Loaders, KeptPictureLoaders, ::testing::ValuesIn(kLoaders),
                         zdtest::CaseName());

}  // namespace
