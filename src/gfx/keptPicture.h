// Pictures kept between frames so that they need not be drawn again: a run of
// whole frame rows, kept with the few numbers it was drawn from. Any change of
// asset pixels (noteAssetsChanged) makes every kept picture stale at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/frameBuffer.h"

// What a kept picture shows beyond the assets: score, selection, ... Unused
// values stay 0.
struct KeptPictureKey {
  int32_t values[4];
};

// Keep copies a kept picture back while its key holds; Check draws every reuse
// again and stops the program, naming the picture and the first pixel, when
// the drawing differs from what was kept; Off draws every time.
enum class KeptPictureUse : uint8_t { Keep, Check, Off };

// Check in the sanitized build, Keep elsewhere.
KeptPictureUse keptPictureUse();
void setKeptPictureUse(KeptPictureUse use);

struct KeptPictureSlot {
  const char* name;
  int top;   // first frame row
  int rows;  // every column of each
  uint16_t* pixels;
  bool valid;
  uint32_t assetsSeen;
  KeptPictureKey key;
  KeptPictureSlot* next;  // every slot, for start-up to touch
};

// Frame rows [top, top + rows) as `draw` draws them for `key`: copied from the
// slot when it holds that picture, drawn (and kept) otherwise. `draw` must
// cover every pixel of those rows, and draw nothing else.
void showKeptPicture(KeptPictureSlot& slot, const KeptPictureKey& key, void (*draw)());

// How many times asset pixels have changed (noteAssetsChanged): a copy made
// from them holds while this stays the same.
uint32_t assetChangesSoFar();

// Start-up: writes every kept picture's memory once, so that the first visit
// of a screen takes no page faults.
void touchKeptPictures();

// One kept picture of `Rows` frame rows from `Top`, in static memory.
template <int Top, int Rows>
class KeptPicture {
 public:
  static_assert(Top >= 0 && Rows > 0 && Top + Rows <= kFrameHeight, "inside the frame");

  explicit KeptPicture(const char* name);
  void show(const KeptPictureKey& key, void (*draw)()) { showKeptPicture(slot_, key, draw); }

 private:
  uint16_t pixels_[static_cast<size_t>(Rows) * kFrameWidth];
  KeptPictureSlot slot_;
};

void registerKeptPicture(KeptPictureSlot* slot);

template <int Top, int Rows>
KeptPicture<Top, Rows>::KeptPicture(const char* name)
    : pixels_{}, slot_{name, Top, Rows, pixels_, false, 0, {}, nullptr} {
  registerKeptPicture(&slot_);
}
