// Reserving every image and clip at start-up in one block, and releasing it all.
#include <cstdlib>

#include "gfx/assetTables.h"
#include "gfx/text.h"
#include "platform/platform.h"

namespace {

uint8_t* assetBlock = nullptr;

size_t imageBytes(const ImageFile& entry) {
  return sizeof(uint16_t) * static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
}

size_t assetBlockBytes() {
  size_t total = 0;
  for (const ImageFile& entry : kImageFiles) total += imageBytes(entry);
  for (const ClipFile& entry : kClipFiles) total += entry.capacity;
  return total;
}

// Images first: each holds an even number of bytes, so every pixel array
// stays aligned for 16-bit pixels.
void handOutBlock() {
  uint8_t* next = assetBlock;
  for (int i = 0; i < kImageFileCount; ++i) {
    const ImageFile& entry = kImageFiles[i];
    *kImageSlots[i] = {reinterpret_cast<uint16_t*>(next), entry.width, entry.height};
    next += imageBytes(entry);
  }
  for (int i = 0; i < kClipFileCount; ++i) {
    *kClipSlots[i] = {next, kClipFiles[i].capacity, 0, -1};
    next += kClipFiles[i].capacity;
  }
}

}  // namespace

bool reserveAssetMemory() {
  if (assetBlock != nullptr) return true;
  // Deviation [zeroed-memory]: zero-filled, so whatever a missing or short file does not supply is
  // black pixels and silence rather than leftovers.
  assetBlock = static_cast<uint8_t*>(std::calloc(assetBlockBytes(), 1));
  if (assetBlock == nullptr) return false;
  handOutBlock();
  noteAssetsChanged();
  return true;
}

void releaseAssets() {
  // Deviation [stop-before-release]: a clip may still be playing from this
  // memory, so the platform stops first.
  platformStopSound();
  platformReleaseSounds();
  for (Image* image : kImageSlots) image->pixels = nullptr;
  for (SoundClip* clip : kClipSlots) *clip = {nullptr, 0, 0, -1};
  std::free(assetBlock);
  assetBlock = nullptr;
  releaseFonts();
}
