// zelbydog-headless: the whole game on a virtual clock, driven by an input
// script, with screenshots and state dumps of chosen frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "main/headlessOptions.h"
#include "main/inputScript.h"
#include "main/screenshot.h"
#include "main/stateDump.h"
#include "platform/headless/headlessControl.h"
#include "shell/gameLoop.h"
#include "shell/keyLatch.h"
#include "shell/window.h"

namespace {

HeadlessOptions options;
InputScript script;
size_t nextEvent = 0;
bool outputFailed = false;

bool readWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Events of frame F go out before the drain that ends the turn of frame F - 1.
void postEventsUpTo(int32_t frame) {
  // The script is sorted by frame (stable, so file order holds within a frame).
  while (nextEvent < script.events.size() && script.events[nextEvent].frame <= frame) {
    const InputEvent& event = script.events[nextEvent++];
    headlessPostMessage(event.down ? MessageKind::KeyDown : MessageKind::KeyUp,
                        game.keyCodes[static_cast<int>(event.key)]);
  }
}

void writeOutputsOf(int32_t frame) {
  for (const FrameOutput& shot : options.screenshots) {
    std::string error;
    if (shot.frame == frame && !writeScreenshot(shot.path, &error)) {
      std::fprintf(stderr, "zelbydog-headless: %s\n", error.c_str());
      outputFailed = true;
    }
  }
  if (frame < 0) return;
  for (const FrameOutput& state : options.states) {
    if (state.frame == frame && !writeWholeFile(state.path, gameStateJson(frame))) {
      std::fprintf(stderr, "zelbydog-headless: cannot write state %s\n", state.path.c_str());
      outputFailed = true;
    }
  }
}

// Between each presentation and its message drain.
void afterPresent() {
  if (!game.frameLoopRunning) {
    writeOutputsOf(-1);  // the splash
    postEventsUpTo(0);
    return;
  }
  writeOutputsOf(game.framesRun - 1);
  postEventsUpTo(game.framesRun);
}

// Without --frames: one frame past the last frame anything names.
int32_t framesToRun() {
  if (options.frames) return *options.frames;
  int32_t last = -1;
  for (const FrameOutput& o : options.screenshots) last = std::max(last, o.frame);
  for (const FrameOutput& o : options.states) last = std::max(last, o.frame);
  for (const InputEvent& e : script.events) last = std::max(last, e.frame);
  return last < 0 ? 1 : last + 2;
}

bool loadScript() {
  if (options.inputPath.empty()) return true;
  std::string text;
  std::string error;
  if (!readWholeFile(options.inputPath, &text)) {
    std::fprintf(stderr, "zelbydog-headless: cannot read input %s\n", options.inputPath.c_str());
    return false;
  }
  if (!parseInputScript(text, &script, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s: %s\n", options.inputPath.c_str(), error.c_str());
    return false;
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return true;
}

void configureMachine() {
  headlessSetTick(options.startTick);
  headlessSetPitches(options.xPitch, options.yPitch);
  if (!options.dataFolder.empty()) headlessSetDataFolder(options.dataFolder.c_str());
  const std::optional<uint32_t> seed = options.seed ? options.seed : script.seed;
  if (seed) setStartupSeed(*seed);
  setPresentHook(afterPresent);
}

// The process entry's sequence, with the loop bounded by the frame count.
int32_t runBounded(int32_t frameLimit, double* workMicroseconds) {
  if (!createGameWindow()) return 0;
  presentFrame();
  startGame();
  double total = 0;
  while (game.framesRun < frameLimit) {
    waitForNextFrame();
    const auto begin = std::chrono::steady_clock::now();
    const bool goOn = runFrameWork();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                 .count();
    if (!goOn) break;
  }
  shutdownGame();
  destroyGameWindow();
  *workMicroseconds = total;
  return game.framesRun;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!parseHeadlessOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zelbydog-headless: %s\n%s", error.c_str(), kHeadlessUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kHeadlessUsage, stdout);
    return 0;
  }
  if (!loadScript()) return 2;
  configureMachine();
  double microseconds = 0;
  const int32_t frames = runBounded(framesToRun(), &microseconds);
  if (options.timedemo) {
    std::printf("timedemo: %d frames, %.3f us per frame\n", frames,
                frames > 0 ? microseconds / frames : 0.0);
  }
  return outputFailed ? 1 : 0;
}
