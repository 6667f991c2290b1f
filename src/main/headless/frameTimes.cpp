#include "main/headless/frameTimes.h"

#include <chrono>
#include <cstring>

#include "platform/headless/headlessControl.h"

namespace {

// The yardstick: a copy of as many bytes as the frame holds, made just
// before each frame, so both see the machine in the same state.
uint16_t copied[kFramePixels];

int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A screen's frames, and the first frame of a visit to it, in ScreenId order.
struct ScreenKinds {
  const char* steady;
  const char* first;
};
constexpr ScreenKinds kScreenKinds[kScreenCount] = {
    {"play", "first play"},
    {"high scores", "first high scores"},
    {"menu", "first menu"},
    {"name entry", "first name entry"},
    {"help", "first help"},
    {"level select", "first level select"},
    {"level complete", "first level complete"},
};

const ScreenKinds& kindsOf(ScreenId screen) { return kScreenKinds[static_cast<int>(screen)]; }

const char* buildName(ScreenId from) {
  switch (from) {
    case ScreenId::SelectLevel: return "level built (level select)";
    case ScreenId::WellDone: return "level built (level complete)";
    default: return "level built (new game)";
  }
}

}  // namespace

// The copy's pages are taken here, not by the first frame's copy.
FrameTimes::FrameTimes(int32_t frames) {
  // A frame and the wait before it at most.
  records_.reserve(frames > 0 ? 2 * size_t(frames) : 0);
  std::memset(copied, 0, sizeof copied);
}

FrameTimes::Shown FrameTimes::shownNow() {
  return {game.currentScreen,    game.play.score,         game.play.bonesFound,
          game.play.bonesNeeded, game.play.poisonCarried, game.play.mapView};
}

void FrameTimes::startTiming() {
  const int64_t copyStart = nowNs();
  std::memcpy(copied, game.FrameBuffer, sizeof copied);
  // The copy is never read: without this it would not be made at all.
  asm volatile("" : : "r"(copied) : "memory");
  current_.copyNs = nowNs() - copyStart;
  current_.frame = game.framesRun;
  startFaults_ = headlessPageFaults();
  startNs_ = nowNs();
}

void FrameTimes::stopTiming(const char* kind) {
  current_.frameNs = nowNs() - startNs_;
  current_.faults = headlessPageFaults() - startFaults_;
  current_.kind = kind;
  records_.push_back(current_);
}

void FrameTimes::beforeFrame() {
  before_ = shownNow();
  startTiming();
}

const char* FrameTimes::kindOf(const Shown& after) const {
  if (before_.screen != ScreenId::Play && after.screen == ScreenId::Play) {
    return buildName(before_.screen);
  }
  if (!anyFrame_ || before_.screen != lastScreen_) return kindsOf(before_.screen).first;
  if (before_.screen != ScreenId::Play) return kindsOf(before_.screen).steady;
  if (after.bonesFound != before_.bonesFound) return "bone picked";
  if (after.score != before_.score || after.poison != before_.poison ||
      after.bonesNeeded != before_.bonesNeeded) {
    return "panel change";
  }
  return before_.mapView != 0 ? "map view" : "full view";
}

void FrameTimes::afterFrame() {
  stopTiming(kindOf(shownNow()));
  lastScreen_ = before_.screen;
  anyFrame_ = true;
}

void FrameTimes::beforeIdle() { startTiming(); }

void FrameTimes::afterIdle(bool used) {
  if (used) stopTiming("between frames: work ahead");
}

std::string FrameTimes::text() const {
  std::string out;
  char line[96];
  for (const Record& r : records_) {
    std::snprintf(line, sizeof line, "%d\t%s\t%lld\t%lld\t%llu\n", r.frame, r.kind,
                  static_cast<long long>(r.frameNs), static_cast<long long>(r.copyNs),
                  static_cast<unsigned long long>(r.faults));
    out += line;
  }
  return out;
}
