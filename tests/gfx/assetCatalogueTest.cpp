// The catalogue: slot sizes, which file fills which slot, sound clips cut at
// their capacity, missing files and folders, playback and release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfx/text.h"
#include "gfx/tgaReader.h"
#include "gfxFixtures.h"
#include "platform/headless/headlessControl.h"

namespace {

// Runs the asset catalogue on a temporary data folder and checks what ends up in the global images
// and sound clips. Two tables pair a file name with the slot it should fill and that slot's
// expected size, and the tests loop over them. Before each test the fixture names the data folder,
// builds the directory strings and reserves the memory; the tests then write files, call
// loadImages or loadSounds and look at the slots. The slots are shared by all tests, so teardown
// releases them and resets the headless platform.
struct Slot {
  const char* file;
  const Image* image;
  int width, height;
};

// The order is not that of the slots: brick.tga fills TileSet[1] and open.tga TileSet[0].
// TileSet[8] and TileSet[9] are left out because no file fills them; tests look at those two on
// their own.
const Slot kSlots[] = {
    {"dogLeft1.tga", &DogFrames[0], 16, 16},  {"dogLeft2.tga", &DogFrames[1], 16, 16},
    {"dogUp1.tga", &DogFrames[2], 16, 16},    {"dogUp2.tga", &DogFrames[3], 16, 16},
    {"dogDown1.tga", &DogFrames[4], 16, 16},  {"dogDown2.tga", &DogFrames[5], 16, 16},
    {"dogRight1.tga", &DogFrames[6], 16, 16}, {"dogRight2.tga", &DogFrames[7], 16, 16},
    {"zelby1.tga", &SpiderFrames[0], 18, 18}, {"zelby2.tga", &SpiderFrames[1], 18, 18},
    {"zelby3.tga", &SpiderFrames[2], 18, 18}, {"zelby4.tga", &SpiderFrames[3], 18, 18},
    {"zelby5.tga", &SpiderFrames[4], 18, 18}, {"back1.tga", &menuBackground, 176, 141},
    {"panel1.tga", &menuBar, 176, 23},        {"panel2.tga", &statusPanel, 176, 44},
    {"backdrop1.tga", &backdrop, 176, 220},   {"speaker.tga", &speakerIcon, 12, 12},
    {"exit.tga", &exitIcon, 12, 12},          {"brick.tga", &TileSet[1], 20, 20},
    {"open.tga", &TileSet[0], 20, 20},        {"pickFood.tga", &TileSet[2], 20, 20},
    {"pickBone.tga", &TileSet[3], 20, 20},    {"pickDoom.tga", &TileSet[4], 20, 20},
    {"pickOpen.tga", &TileSet[5], 20, 20},    {"cloud1.tga", &TileSet[6], 20, 20},
    {"cloud2.tga", &TileSet[7], 20, 20},
};

struct Clip {
  const char* file;
  const SoundClip* clip;
  uint32_t capacity;
};

// The order matters: the platform ids are checked against it (the first clip gets 0, the last 3),
// and ClipsHoldAtMostTheirCapacity matches its list of sizes to it by index.
const Clip kClips[] = {
    {"Bark.wav", &barkSound, 4000},
    {"Click.wav", &clickSound, 3000},
    {"Dogdie.wav", &hurtSound, 22000},
    {"stole.wav", &pickupSound, 27000},
};

bool allPixels(const Image& image, uint16_t value) {
  for (int i = 0; i < image.width * image.height; ++i) {
    if (image.pixels[i] != value) return false;
  }
  return true;
}

class CatalogueTest : public ::testing::Test {
 protected:
  // The data folder must be set before buildAssetDirs, which makes its strings from it. If the
  // reservation fails, the ASSERT keeps the test body from running on null pixels.
  void SetUp() override {
    headlessReset();
    std::filesystem::create_directory(folder.path() / "Graph");
    std::filesystem::create_directory(folder.path() / "Sound");
    headlessSetDataFolder(folder.withSlash().c_str());
    buildAssetDirs();
    ASSERT_TRUE(reserveAssetMemory());
  }
  // Releasing stops playback through the platform, so the platform is reset after it.
  void TearDown() override {
    releaseAssets();
    headlessReset();
  }
  std::string graphFile(const char* name) const {
    return (folder.path() / "Graph" / name).string();
  }
  std::string soundFile(const char* name) const {
    return (folder.path() / "Sound" / name).string();
  }

  TempFolder folder;
};

TEST_F(CatalogueTest, ReservedSlotsHaveTheirSizesAndHoldZeros) {
  for (const Slot& slot : kSlots) {
    SCOPED_TRACE(slot.file);
    ASSERT_NE(slot.image->pixels, nullptr);
    EXPECT_EQ(slot.image->width, slot.width);
    EXPECT_EQ(slot.image->height, slot.height);
    EXPECT_TRUE(allPixels(*slot.image, 0));
  }
  // The two tiles without a picture are black memory, safe to draw.
  for (int t : {8, 9}) {
    ASSERT_NE(TileSet[t].pixels, nullptr);
    EXPECT_TRUE(allPixels(TileSet[t], 0));
  }
  for (const Clip& c : kClips) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(c.clip->bytes, nullptr);
    EXPECT_EQ(c.clip->capacity, c.capacity);
    EXPECT_EQ(c.clip->held, 0u);
    EXPECT_EQ(c.clip->platformId, -1);
    // ASSERT stops at the first wrong byte instead of reporting thousands.
    for (uint32_t i = 0; i < c.capacity; ++i) ASSERT_EQ(c.clip->bytes[i], 0) << i;
  }
}

// Every file gets its own colour, so a slot shows which file it was read from.
TEST_F(CatalogueTest, EachSlotIsReadFromItsOwnFile) {
  ColourMap map{};
  int n = 0;
  for (const Slot& slot : kSlots) {
    // Only blue changes from file to file, in steps of 8 because conversion drops its lowest three
    // bits: file 1 gets 8, file 26 gets 208. With a smaller step neighbours would convert alike,
    // and past 32 files the byte would wrap and colours repeat.
    map[1] = {static_cast<uint8_t>(8 * n), 0x80, 0x40};
    writeBytes(graphFile(slot.file), makeTga(slot.width, slot.height, map,
                                             std::vector<uint8_t>(slot.width * slot.height, 1)));
    ++n;
  }
  loadImages();
  // The second pass must count through the table in the same order, since the expected colour
  // comes from the position alone.
  n = 0;
  for (const Slot& slot : kSlots) {
    EXPECT_TRUE(allPixels(*slot.image, convertMapEntry(static_cast<uint8_t>(8 * n), 0x80, 0x40)))
        << slot.file;
    ++n;
  }
  EXPECT_TRUE(allPixels(TileSet[8], 0));
  EXPECT_TRUE(allPixels(TileSet[9], 0));
}

TEST_F(CatalogueTest, EmptyGraphFolderGetsAnEmptyFilePerImageAndBlackImages) {
  // Filled first, so that zeros afterwards show the load blackened the image, not that it was
  // still as reserved.
  for (const Slot& slot : kSlots) fillImage(*slot.image, 0x1234);
  loadImages();
  for (const Slot& slot : kSlots) {
    SCOPED_TRACE(slot.file);
    EXPECT_TRUE(allPixels(*slot.image, 0));
    ASSERT_TRUE(std::filesystem::exists(graphFile(slot.file)));
    EXPECT_EQ(std::filesystem::file_size(graphFile(slot.file)), 0u);
  }
}

TEST_F(CatalogueTest, MissingGraphFolderLeavesImagesAsTheyWere) {
  // Removing works because the folder is still empty. Without it no empty file can be made in
  // place of a missing one, and that is what separates this case from the one above: the old
  // pixels stay.
  std::filesystem::remove(folder.path() / "Graph");
  for (const Slot& slot : kSlots) fillImage(*slot.image, 0x1234);
  loadImages();
  for (const Slot& slot : kSlots) EXPECT_TRUE(allPixels(*slot.image, 0x1234)) << slot.file;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Graph"));
}

// The term i >> 8 shifts each block of 256 bytes: i * 13 alone repeats after 256, so a clip read
// 256 bytes off would look right. Here byte 0 is seed and byte 256 is seed + 1.
std::vector<uint8_t> patternBytes(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13 + (i >> 8));
  return bytes;
}

// A clip holds the file's first bytes up to its capacity and zeros after a
// short file; the platform is handed exactly the bytes held.
TEST_F(CatalogueTest, ClipsHoldAtMostTheirCapacity) {
  const size_t sizes[] = {5000, 10, 22000, 0};  // longer, short, exact, missing
  std::vector<std::vector<uint8_t>> files;
  for (int i = 0; i < 4; ++i) {
    files.push_back(patternBytes(sizes[i], static_cast<uint8_t>(i + 1)));
    // The fourth clip gets no file at all, rather than an empty one.
    if (sizes[i] > 0) writeBytes(soundFile(kClips[i].file), files.back());
  }
  loadSounds();
  for (int i = 0; i < 4; ++i) {
    const Clip& c = kClips[i];
    SCOPED_TRACE(c.file);
    // 5000 bytes into 4000 gives 4000 held, 10 into 3000 gives 10, 22000 fits exactly, and the
    // missing file gives 0.
    const uint32_t expectedHeld = static_cast<uint32_t>(std::min<size_t>(sizes[i], c.capacity));
    EXPECT_EQ(c.clip->held, expectedHeld);
    // This holds for the missing file too: its clip is registered with a length of zero.
    EXPECT_NE(c.clip->platformId, -1);
    EXPECT_EQ(headlessRegisteredSoundSize(c.clip->platformId), expectedHeld);
    for (uint32_t b = 0; b < c.capacity; ++b) {
      ASSERT_EQ(c.clip->bytes[b], b < expectedHeld ? files[i][b] : 0) << b;
    }
  }
  // Registered in the table's order.
  EXPECT_EQ(barkSound.platformId, 0);
  EXPECT_EQ(pickupSound.platformId, 3);
  // Loading made this file, as it does for a missing image.
  EXPECT_TRUE(std::filesystem::exists(soundFile("stole.wav")));
}

TEST_F(CatalogueTest, MissingSoundFolderLeavesClipsAsTheyWere) {
  std::filesystem::remove(folder.path() / "Sound");
  // Marks the memory, so a load that cleared the clip without finding a folder would show.
  for (const Clip& c : kClips) c.clip->bytes[0] = 0x5A;
  loadSounds();
  for (const Clip& c : kClips) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.clip->bytes[0], 0x5A);
    EXPECT_EQ(c.clip->held, 0u);
    EXPECT_EQ(c.clip->platformId, -1);
  }
  // No clip was registered, so even the first id is unknown to the platform.
  EXPECT_EQ(headlessRegisteredSoundSize(0), -1);
}

TEST_F(CatalogueTest, PlaySoundPlaysTheClipsOwnId) {
  for (const Clip& c : kClips) writeBytes(soundFile(c.file), patternBytes(100, 7));
  loadSounds();
  // Played out of the table's order, so the ids (2, then 1) cannot be confused with the number of
  // the call (0, then 1).
  playSound(hurtSound);
  playSound(clickSound);
  ASSERT_EQ(headlessSoundCallCount(), 2);
  EXPECT_EQ(headlessSoundCall(0).clip, hurtSound.platformId);
  EXPECT_EQ(headlessSoundCall(1).clip, clickSound.platformId);
  EXPECT_NE(hurtSound.platformId, clickSound.platformId);
}

TEST_F(CatalogueTest, ReleaseStopsPlaybackAndForgetsEverything) {
  for (const Clip& c : kClips) writeBytes(soundFile(c.file), patternBytes(100, 7));
  loadSounds();
  // Neither font file exists, but the atlas is still allocated, which gives releaseAssets one to
  // free.
  loadFonts(graphFile("font.tga").c_str(), graphFile("Antique.fnt").c_str());
  playSound(barkSound);
  // Compared as a difference, since loading and playing may have counted stops already.
  const int stopsBefore = headlessStopCount();
  releaseAssets();
  EXPECT_GT(headlessStopCount(), stopsBefore);
  // The release sets platformId to -1, so the question is put for 0, the id barkSound had as the
  // first clip registered.
  EXPECT_EQ(headlessRegisteredSoundSize(barkSound.platformId == -1 ? 0 : barkSound.platformId), -1);
  for (const Slot& slot : kSlots) EXPECT_EQ(slot.image->pixels, nullptr) << slot.file;
  for (const Clip& c : kClips) {
    EXPECT_EQ(c.clip->bytes, nullptr);
    EXPECT_EQ(c.clip->platformId, -1);
  }
  EXPECT_EQ(BigFontAtlas, nullptr);
  // Reserving again after a release starts from zeros.
  ASSERT_TRUE(reserveAssetMemory());
  EXPECT_TRUE(allPixels(backdrop, 0));
}

}  // namespace
