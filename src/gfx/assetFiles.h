// Every file the game reads from Graph/ and Sound/, with its exact size: the
// one catalogue that the loader, the art tool and the asset tests share. Plain
// data with no pointers into the game, so tools can include it on its own.
#pragma once

#include <cstdint>

// Whether the game draws a picture with the colour key (pure red transparent)
// or opaque, where pure red may not appear.
enum class KeyUse : uint8_t { Keyed, Opaque };

struct ImageFile {
  const char* file;  // null: a slot that is reserved but never loaded
  int16_t width;
  int16_t height;
  KeyUse key;
};

struct ClipFile {
  const char* file;
  uint32_t capacity;  // bytes the game holds of the file
};

constexpr int kImageFileCount = 29;
constexpr int kClipFileCount = 4;

// In load order; the game's slot for each entry is listed in the same order.
constexpr ImageFile kImageFiles[kImageFileCount] = {
    {"dogLeft1.tga", 16, 16, KeyUse::Keyed},
    {"dogLeft2.tga", 16, 16, KeyUse::Keyed},
    {"dogUp1.tga", 16, 16, KeyUse::Keyed},
    {"dogUp2.tga", 16, 16, KeyUse::Keyed},
    {"dogDown1.tga", 16, 16, KeyUse::Keyed},
    {"dogDown2.tga", 16, 16, KeyUse::Keyed},
    {"dogRight1.tga", 16, 16, KeyUse::Keyed},
    {"dogRight2.tga", 16, 16, KeyUse::Keyed},
    {"zelby1.tga", 18, 18, KeyUse::Keyed},
    {"zelby2.tga", 18, 18, KeyUse::Keyed},
    {"zelby3.tga", 18, 18, KeyUse::Keyed},
    {"zelby4.tga", 18, 18, KeyUse::Keyed},
    {"zelby5.tga", 18, 18, KeyUse::Keyed},
    {"back1.tga", 176, 141, KeyUse::Opaque},
    {"panel1.tga", 176, 23, KeyUse::Opaque},
    {"panel2.tga", 176, 44, KeyUse::Opaque},
    {"backdrop1.tga", 176, 220, KeyUse::Opaque},
    {"speaker.tga", 12, 12, KeyUse::Keyed},
    {"exit.tga", 12, 12, KeyUse::Keyed},
    {"brick.tga", 20, 20, KeyUse::Opaque},
    {"open.tga", 20, 20, KeyUse::Opaque},
    {"pickFood.tga", 20, 20, KeyUse::Opaque},
    {"pickBone.tga", 20, 20, KeyUse::Opaque},
    {"pickDoom.tga", 20, 20, KeyUse::Opaque},
    {"pickOpen.tga", 20, 20, KeyUse::Opaque},
    {"cloud1.tga", 20, 20, KeyUse::Keyed},
    {"cloud2.tga", 20, 20, KeyUse::Keyed},
    // Two tile slots have no picture; zeroed memory makes a stray draw black.
    {nullptr, 20, 20, KeyUse::Opaque},
    {nullptr, 20, 20, KeyUse::Opaque},
};

constexpr ClipFile kClipFiles[kClipFileCount] = {
    {"Bark.wav", 4000}, {"Click.wav", 3000}, {"Dogdie.wav", 22000}, {"stole.wav", 27000}};

// The big font's glyph atlas (keyed) and the small font's raw glyph table.
constexpr ImageFile kFontAtlasFile = {"font.tga", 256, 120, KeyUse::Keyed};
constexpr const char* kSmallFontFile = "Antique.fnt";
constexpr uint32_t kSmallFontFileBytes = 4096;
