// The catalogue's tables: every image slot and clip with its file and size, in
// load order. Shared by the memory reservation and the loaders.
#pragma once

#include <cstdint>

#include "gfx/assetCatalogue.h"

struct ImageEntry {
  Image* image;
  const char* file;  // null: a slot that is reserved but never loaded
  int16_t width;
  int16_t height;
};

struct ClipEntry {
  SoundClip* clip;
  const char* file;
  uint32_t capacity;
};

constexpr int kImageEntryCount = 29;
constexpr int kClipEntryCount = 4;

extern const ImageEntry kImageTable[kImageEntryCount];
extern const ClipEntry kClipTable[kClipEntryCount];
