// Every image and sound clip of the game, reserved and loaded at start-up and
// released at shutdown.
#pragma once

#include <cstddef>
#include <cstdint>

// W x H RGB565 pixels, row-major, top row first.
struct Image {
  uint16_t* pixels;
  int16_t width;
  int16_t height;
};

// The first bytes of a WAV file, up to capacity.
struct SoundClip {
  uint8_t* bytes;
  uint32_t capacity;
  uint32_t held;       // bytes the file gave
  int32_t platformId;  // from platformRegisterSound, -1 before loading
};

constexpr int kDogFrameCount = 8;
constexpr int kSpiderFrameCount = 5;
constexpr int kTileCount = 10;
constexpr int kTileSize = 20;
constexpr int kDogSize = 16;
constexpr int kSpiderSize = 18;

extern Image DogFrames[kDogFrameCount];
extern Image SpiderFrames[kSpiderFrameCount];
extern Image TileSet[kTileCount];  // CellCode 0..5, then the fight cloud 6 and 7
extern Image menuBackground;       // 176 x 141
extern Image menuBar;              // 176 x 23
extern Image statusPanel;          // 176 x 44
extern Image backdrop;             // 176 x 220
extern Image speakerIcon;          // 12 x 12
extern Image exitIcon;             // 12 x 12

extern SoundClip barkSound;
extern SoundClip clickSound;
extern SoundClip hurtSound;
extern SoundClip pickupSound;

// The one call whatever writes asset pixels or moves them makes (reserving,
// loading, releasing, a test's own pictures): every kept picture
// (gfx/keptPicture.h) is drawn afresh after it.
void noteAssetsChanged();

// Start-up: reserves every image and clip, zero-filled. False when memory ran out.
bool reserveAssetMemory();
void loadSounds();
void loadImages();
// Shutdown: stops playback, then releases every image, clip and the glyph atlas.
void releaseAssets();

// Plays a clip asynchronously, cutting off whatever plays.
void playSound(const SoundClip& clip);
