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

// Draws and keeps the picture for `key` ahead of the frame that shows it
// (between frames), unless the slot holds it already; the frame rows are
// left as they were, so nothing that the frame or a host reads moves. True
// when it drew. `draw` must move nothing but the frame.
bool prepareKeptPicture(KeptPictureSlot& slot, const KeptPictureKey& key, void (*draw)());

// Start-up: writes every kept picture's memory once, so that the first visit
// of a screen takes no page faults.
void touchKeptPictures();

// One kept picture of `Rows` frame rows from `Top`, in static memory, for
// each of `Count` choices (the menu's item, the help page): a change of
// choice copies too, once each was drawn (the screens draw them all at
// start-up).
template <int Top, int Rows, int Count>
class KeptPictureSet {
 public:
  static_assert(Top >= 0 && Rows > 0 && Top + Rows <= kFrameHeight, "inside the frame");
  static_assert(Count > 0, "a choice at least");

  explicit KeptPictureSet(const char* name);
  // `choice` picks the picture, from 0 to Count - 1; the key says what it shows.
  void show(int choice, const KeptPictureKey& key, void (*draw)()) {
    showKeptPicture(slots_[choice], key, draw);
  }
  bool prepare(int choice, const KeptPictureKey& key, void (*draw)()) {
    return prepareKeptPicture(slots_[choice], key, draw);
  }

 private:
  uint16_t pixels_[static_cast<size_t>(Count)][static_cast<size_t>(Rows) * kFrameWidth];
  KeptPictureSlot slots_[static_cast<size_t>(Count)];
};

void registerKeptPicture(KeptPictureSlot* slot);

template <int Top, int Rows, int Count>
KeptPictureSet<Top, Rows, Count>::KeptPictureSet(const char* name) : pixels_{}, slots_{} {
  for (int k = 0; k < Count; ++k) {
    slots_[k] = {name, Top, Rows, pixels_[k], false, 0, {}, nullptr};
    registerKeptPicture(&slots_[k]);
  }
}

// The one picture of those rows that a screen keeps.
template <int Top, int Rows>
class KeptPicture : KeptPictureSet<Top, Rows, 1> {
 public:
  explicit KeptPicture(const char* name) : KeptPictureSet<Top, Rows, 1>(name) {}
  void show(const KeptPictureKey& key, void (*draw)()) {
    KeptPictureSet<Top, Rows, 1>::show(0, key, draw);
  }
  bool prepare(const KeptPictureKey& key, void (*draw)()) {
    return KeptPictureSet<Top, Rows, 1>::prepare(0, key, draw);
  }
};
