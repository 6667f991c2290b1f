// Reading the four clips from the Sound folder and playing them.
#include "gfx/assetDirs.h"
#include "gfx/assetTables.h"

namespace {

void loadClip(const ClipFile& entry, SoundClip& clip) {
  if (clip.bytes == nullptr) return;
  char path[kPathCapacity];
  if (!joinPath(soundDir, entry.file, path)) return;
  const int64_t read = platformReadFile(path, clip.bytes, clip.capacity);
  if (read < 0) return;  // could not open: the clip stays as it was
  // Deviation [clip-bounds]: a file longer than the clip is cut at its capacity; the platform gets
  // only the bytes held, whatever the RIFF header announces.
  clip.held = static_cast<uint32_t>(read);
  clip.platformId = platformRegisterSound(clip.bytes, clip.held);
}

}  // namespace

void loadSounds() {
  for (int i = 0; i < kClipFileCount; ++i) loadClip(kClipFiles[i], *kClipSlots[i]);
}

void playSound(const SoundClip& clip) { platformPlaySound(clip.platformId); }
