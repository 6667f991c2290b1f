// What the front-end and high-score suites share: fixture pictures and fonts
// whose pixels say what was drawn, keys posted through the message entry, a
// scripted random source, the sound log and a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/assetCatalogue.h"
#include "gfx/assetDirs.h"
#include "gfx/text.h"
#include "platform/headless/headlessControl.h"
#include "shell/frameBuffer.h"
#include "shell/gameRandom.h"
#include "shell/keyLatch.h"

namespace front {

// Fixture colours: each one distinct from every other and from its inverse.
constexpr uint16_t kBackdrop = 0x2104;
constexpr uint16_t kMenuPicture = 0x18C3;
constexpr uint16_t kMenuBar = 0x3186;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;

// Sound ids in the order the fixture registers the clips, as the catalogue does.
constexpr int kBark = 0;
constexpr int kClick = 1;

inline uint16_t tileColour(int index) { return static_cast<uint16_t>(0x4100 | index); }
inline uint16_t spiderColour(int frame) { return static_cast<uint16_t>(0x6400 | frame); }
inline uint16_t dogColour(int frame) { return static_cast<uint16_t>(0x5200 | frame); }
// The dog's source column 0: where it lands tells whether it was mirrored.
inline uint16_t dogEdgeColour(int frame) { return static_cast<uint16_t>(0x5300 | frame); }
// Every big-font cell is one solid colour, so a character is known by its colour.
inline uint16_t glyphColour(char c) {
  return static_cast<uint16_t>(0x8000 | GlyphTable[static_cast<uint8_t>(c)]);
}

inline uint16_t pixel(int x, int y) { return game.FrameBuffer[y * kFrameWidth + x]; }

inline void fillImage(Image& image, uint16_t colour) {
  for (int i = 0; i < image.width * image.height; ++i) image.pixels[i] = colour;
}

// Small-font glyph c: column 0 of rows 0 to 7 holds the bits of c, row 8 is a
// mark that a character was drawn, rows 9 to 15 are blank. Lines 15 rows apart
// and bold text drawn one column over therefore never disturb the reading.
inline void fillSmallFont() {
  std::memset(SmallFont, 0, sizeof SmallFont);
  for (int c = 0; c < 256; ++c) {
    for (int bit = 0; bit < 8; ++bit) {
      if (c & (1 << bit)) SmallFont[16 * c + bit] = 0x80;
    }
    SmallFont[16 * c + 8] = 0x80;
  }
}

// Reads back small text drawn in colour at (x, y) with the fixture font.
inline std::string readSmallText(int x, int y, uint16_t colour, int maxChars = 22) {
  std::string text;
  for (int n = 0; n < maxChars; ++n) {
    const int cx = x + 8 * n;
    if (cx >= kFrameWidth || pixel(cx, y + 8) != colour) break;
    int c = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (pixel(cx, y + bit) == colour) c |= 1 << bit;
    }
    text.push_back(static_cast<char>(c));
  }
  return text;
}

struct Box {
  int left = kFrameWidth;
  int top = kFrameHeight;
  int right = -1;
  int bottom = -1;
  bool found() const { return right >= 0; }
};

// The smallest rectangle holding every pixel of colour within rows [fromRow, toRow].
inline Box boxOf(uint16_t colour, int fromRow = 0, int toRow = kFrameHeight - 1) {
  Box box;
  for (int y = fromRow; y <= toRow; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (pixel(x, y) != colour) continue;
      if (x < box.left) box.left = x;
      if (x > box.right) box.right = x;
      if (y < box.top) box.top = y;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

// A random source that plays back a script, then repeats it; it counts its calls.
struct RandomScript {
  static std::vector<int32_t>& values() {
    static std::vector<int32_t> script{0};
    return script;
  }
  static int& calls() {
    static int count = 0;
    return count;
  }
  static int32_t next() {
    const std::vector<int32_t>& script = values();
    return script[static_cast<size_t>(calls()++) % script.size()];
  }
  static void install(std::vector<int32_t> script) {
    values() = std::move(script);
    calls() = 0;
    setRandomSource(&RandomScript::next);
  }
};

inline void keyDown(GameKey key) { handleKeyMessage(true, game.keyCodes[static_cast<int>(key)]); }
inline void keyUp(GameKey key) { handleKeyMessage(false, game.keyCodes[static_cast<int>(key)]); }
// Down and up in one drain: latches a release of Up or Down.
inline void tap(GameKey key) {
  keyDown(key);
  keyUp(key);
}
inline bool pressLatched(GameKey key) {
  return game.keyLatch.pressedCell[static_cast<int>(key)] != 0;
}

// The clips played since the log was at `mark`, oldest first.
inline std::vector<int> soundsSince(int mark) {
  std::vector<int> clips;
  for (int i = mark; i < headlessSoundCallCount(); ++i) clips.push_back(headlessSoundCall(i).clip);
  return clips;
}

// Fixture assets and a fresh machine for every test.
class FrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset();
    resetGameState();
    setupKeys();
    ASSERT_TRUE(reserveAssetMemory());
    // A folder that does not exist: the glyph table is filled, the atlas stays ours.
    loadFonts("/nonexistent-zelbydog-fixture/font.tga", nullptr);
    ASSERT_NE(BigFontAtlas, nullptr);
    paintFixtures();
    registerClips();
    // The game's own generator: level set-up draws until it finds free cells,
    // so a scripted source is only for screens that never build a level.
    setRandomSource(nullptr);
    seedGameRandom(12345);
  }

  void TearDown() override { setRandomSource(nullptr); }

 private:
  static void paintFixtures() {
    fillImage(backdrop, kBackdrop);
    fillImage(menuBackground, kMenuPicture);
    fillImage(menuBar, kMenuBar);
    for (int i = 0; i < kTileCount; ++i) fillImage(TileSet[i], tileColour(i));
    for (int f = 0; f < kSpiderFrameCount; ++f) fillImage(SpiderFrames[f], spiderColour(f));
    for (int f = 0; f < kDogFrameCount; ++f) {
      fillImage(DogFrames[f], dogColour(f));
      for (int r = 0; r < kDogSize; ++r) DogFrames[f].pixels[r * kDogSize] = dogEdgeColour(f);
    }
    for (int cell = 0; cell < 48; ++cell) {
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 16; ++x) {
          BigFontAtlas[(40 * (cell / 16) + y) * kAtlasWidth + 16 * (cell % 16) + x] =
              static_cast<uint16_t>(0x8000 | (cell + 1));
        }
      }
    }
    fillSmallFont();
    noteAssetsChanged();
    std::memset(game.FrameBuffer, 0, sizeof game.FrameBuffer);
  }

  static void registerClips() {
    SoundClip* clips[] = {&barkSound, &clickSound, &hurtSound, &pickupSound};
    for (SoundClip* clip : clips) clip->platformId = platformRegisterSound(clip->bytes, 1);
  }
};

// A data folder of its own with an empty Graph/, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    char pattern[] = "/tmp/zelbydog-front-XXXXXX";
    root_ = ::mkdtemp(pattern);
    std::filesystem::create_directories(graph());
    headlessSetDataFolder(root_.c_str());
    buildAssetDirs();
  }
  ~DataFolder() {
    headlessSetDataFolder(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path graph() const { return std::filesystem::path(root_) / "Graph"; }
  std::filesystem::path scoreFile() const { return graph() / "highscore.dat"; }

 private:
  std::string root_;
};

}  // namespace front
