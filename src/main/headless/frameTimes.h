// Per-frame timing for ./dev frame-figures: each frame's time beside a copy
// of a whole frame's bytes made just before it, the kind of frame it was and
// the page faults it took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/gameState.h"

class FrameTimes {
 public:
  // Room for `frames` records, so that none is made while frames run.
  explicit FrameTimes(int32_t frames);

  // Just before a frame: the timed copy, then what the frame starts from.
  void beforeFrame();
  // Just after it.
  void afterFrame();
  // Around the core's use of the wait between frames; a record only when it
  // did anything.
  void beforeIdle();
  void afterIdle(bool used);

  // One line a frame, and one for each wait that did anything (its kind
  // begins "between frames"): F, kind, ns, copy ns, page faults.
  std::string text() const;

 private:
  struct Record {
    int32_t frame;
    const char* kind;
    int64_t frameNs;
    int64_t copyNs;
    uint64_t faults;
  };
  struct Shown {
    ScreenId screen;
    int16_t score, bonesFound, bonesNeeded, poison, mapView;
  };

  static Shown shownNow();
  void startTiming();
  void stopTiming(const char* kind);
  const char* kindOf(const Shown& after) const;

  std::vector<Record> records_;
  Record current_{};
  Shown before_{};
  ScreenId lastScreen_ = ScreenId::Menu;
  bool anyFrame_ = false;
  int64_t startNs_ = 0;
  uint64_t startFaults_ = 0;
};
