// zelbydog: the desktop game, optionally recording what is played as an input
// script that zelbydog-headless replays.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/inputScript.h"
#include "platform/platform.h"
#include "shell/gameLoop.h"
#include "shell/keyLatch.h"
#include "shell/processEntry.h"
#include "shell/window.h"

namespace {

constexpr const char* kUsage =
    "usage: zelbydog [--record FILE] [--help]\n"
    "  --record FILE  write the seed and every key played to FILE,\n"
    "                 to be replayed with zelbydog-headless --input FILE\n";

std::FILE* recording = nullptr;

// One line for each game key the code stands for.
void recordKeyMessage(int32_t frame, bool down, uint32_t code) {
  for (int key = 0; key < kGameKeyCount; ++key) {
    if (game.keyCodes[key] != (code & 0xFFFFu)) continue;
    const InputEvent event{frame, down, static_cast<GameKey>(key)};
    std::fprintf(recording, "%s\n", formatInputEvent(event).c_str());
  }
}

// The seed goes first, so the replay deals the same mazes.
bool startRecording(const char* path) {
  recording = std::fopen(path, "w");
  if (recording == nullptr) {
    std::fprintf(stderr, "zelbydog: cannot write the recording to %s: %s\n", path,
                 std::strerror(errno));
    return false;
  }
  // Line by line, so a game that ends badly still leaves its keys behind.
  std::setvbuf(recording, nullptr, _IOLBF, BUFSIZ);
  const uint32_t seed = platformTicks();
  setStartupSeed(seed);
  std::fprintf(recording, "seed %u\n", static_cast<unsigned>(seed));
  setKeyMessageHook(recordKeyMessage);
  return true;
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
  if (recordPath != nullptr && !startRecording(recordPath)) return 2;
  const int status = gameMain();
  if (recording != nullptr) std::fclose(recording);
  return status;
}
