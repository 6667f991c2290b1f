// Keeping pictures between frames, and checking them.
#include "gfx/keptPicture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/assetCatalogue.h"

namespace {

// Constant-initialised, so slots register before or after it alike.
KeptPictureSlot* firstSlot = nullptr;
uint32_t assetChanges = 0;

#ifdef ZD_CHECK_KEPT_PICTURES
KeptPictureUse use = KeptPictureUse::Check;
#else
KeptPictureUse use = KeptPictureUse::Keep;
#endif

// The frame's rows while a picture is drawn ahead over them.
uint16_t frameSaved[kFramePixels];

uint16_t* frameRows(const KeptPictureSlot& slot) {
  return game.FrameBuffer + slot.top * kFrameWidth;
}

size_t slotBytes(const KeptPictureSlot& slot) {
  return sizeof(uint16_t) * static_cast<size_t>(slot.rows) * kFrameWidth;
}

bool sameKey(const KeptPictureKey& a, const KeptPictureKey& b) {
  return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

bool holds(const KeptPictureSlot& slot, const KeptPictureKey& key) {
  return slot.valid && slot.assetsSeen == assetChanges && sameKey(slot.key, key);
}

void keep(KeptPictureSlot& slot, const KeptPictureKey& key) {
  std::memcpy(slot.pixels, frameRows(slot), slotBytes(slot));
  slot.key = key;
  slot.assetsSeen = assetChanges;
  slot.valid = true;
}

// A kept picture that differs from its drawing would show a stale picture,
// and be recorded as the truth: nothing may go on.
void failIfStale(const KeptPictureSlot& slot) {
  const uint16_t* drawn = frameRows(slot);
  // The whole rows at once first: the checking build does this every frame.
  if (std::memcmp(drawn, slot.pixels, slotBytes(slot)) == 0) return;
  const int pixels = slot.rows * kFrameWidth;
  for (int i = 0; i < pixels; ++i) {
    if (drawn[i] == slot.pixels[i]) continue;
    std::fprintf(stderr,
                 "kept picture \"%s\" is stale: at (%d, %d) it kept 0x%04x, drawn afresh 0x%04x\n",
                 slot.name, i % kFrameWidth, slot.top + i / kFrameWidth, slot.pixels[i], drawn[i]);
    std::abort();
  }
}

}  // namespace

void noteAssetsChanged() { ++assetChanges; }
uint32_t assetChangesSoFar() { return assetChanges; }

KeptPictureUse keptPictureUse() { return use; }
void setKeptPictureUse(KeptPictureUse value) { use = value; }

void registerKeptPicture(KeptPictureSlot* slot) {
  slot->next = firstSlot;
  firstSlot = slot;
}

void showKeptPicture(KeptPictureSlot& slot, const KeptPictureKey& key, void (*draw)()) {
  if (use == KeptPictureUse::Off) {
    draw();
  } else if (!holds(slot, key)) {
    draw();
    keep(slot, key);
  } else if (use == KeptPictureUse::Check) {
    draw();
    failIfStale(slot);
  } else {
    std::memcpy(frameRows(slot), slot.pixels, slotBytes(slot));
  }
}

bool prepareKeptPicture(KeptPictureSlot& slot, const KeptPictureKey& key, void (*draw)()) {
  if (use == KeptPictureUse::Off || holds(slot, key)) return false;
  std::memcpy(frameSaved, frameRows(slot), slotBytes(slot));
  draw();
  keep(slot, key);
  std::memcpy(frameRows(slot), frameSaved, slotBytes(slot));
  return true;
}

void touchKeptPictures() {
  for (KeptPictureSlot* slot = firstSlot; slot != nullptr; slot = slot->next) {
    std::memset(slot->pixels, 0, slotBytes(*slot));
    slot->valid = false;
  }
  std::memset(frameSaved, 0, sizeof frameSaved);
}
