// zelbydog: the desktop game, optionally recording what is played as an input
// script that zelbydog-headless replays.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/gameCore.h"
#include "core/keyLog.h"
#include "main/inputScript.h"
#include "platform/platform.h"
#include "state/gameState.h"

namespace {

constexpr const char* kUsage =
    "usage: zelbydog [--record FILE] [--help]\n"
    "  --record FILE  write the seed and every key played to FILE,\n"
    "                 to be replayed with zelbydog-headless --input FILE\n";

std::FILE* recording = nullptr;

// One line for each game key the code stands for.
void recordKey(const HandledKey& handled) {
  for (int key = 0; key < kGameKeyCount; ++key) {
    if (game.keyCodes[key] != (handled.code & 0xFFFFu)) continue;
    const InputEvent event{handled.frame, handled.down, static_cast<GameKey>(key)};
    std::fprintf(recording, "%s\n", formatInputEvent(event).c_str());
  }
}

// The keys the last drain handled, into the recording if there is one.
void collectHandledKeys() {
  HandledKey keys[64];
  int count;
  while ((count = takeHandledKeys(keys, 64)) > 0) {
    if (recording == nullptr) continue;
    for (int i = 0; i < count; ++i) recordKey(keys[i]);
  }
}

// The seed goes first, so the replay deals the same mazes.
bool startRecording(const char* path, CoreOptions* core) {
  recording = std::fopen(path, "w");
  if (recording == nullptr) {
    std::fprintf(stderr, "zelbydog: cannot write the recording to %s: %s\n", path,
                 std::strerror(errno));
    return false;
  }
  // Line by line, so a game that ends badly still leaves its keys behind.
  std::setvbuf(recording, nullptr, _IOLBF, BUFSIZ);
  core->seedGiven = true;
  core->seed = platformTicks();
  std::fprintf(recording, "version %d\nseed %u\n", kInputScriptVersion,
               static_cast<unsigned>(core->seed));
  return true;
}

// The single running copy, the window, the frame loop at the game's pace,
// the window's end. 0 also when another copy was brought to the front.
int playGame(const CoreOptions& core) {
  if (!coreClaimInstance()) return 0;
  // Deviation [no-display]: without a display there is nothing to play on,
  // so say so with a failing status.
  if (!coreStart(core)) return 1;
  collectHandledKeys();
  for (;;) {
    // Deviation [wait-sleeps]: sleep until the frame is about due, then ask again.
    if (!coreFrameDue()) {
      platformSleep(coreMsUntilFrameDue());
      continue;
    }
    const bool goOn = coreRunFrame();
    collectHandledKeys();
    if (!goOn) break;
  }
  coreShutdown();
  return 0;
}

// False, after a message, when the command line is not understood.
bool readOptions(int argc, char** argv, const char** recordPath, bool* help) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      *help = true;
    } else if (std::strcmp(argv[i], "--record") == 0) {
      if (i + 1 == argc) {
        std::fprintf(stderr, "zelbydog: --record needs a FILE to write\n%s", kUsage);
        return false;
      }
      *recordPath = argv[++i];
    } else {
      std::fprintf(stderr, "zelbydog: unknown option \"%s\"\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* recordPath = nullptr;
  bool help = false;
  if (!readOptions(argc, argv, &recordPath, &help)) return 2;
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  CoreOptions core;
  if (recordPath != nullptr && !startRecording(recordPath, &core)) return 2;
  const int status = playGame(core);
  if (recording != nullptr) std::fclose(recording);
  return status;
}
