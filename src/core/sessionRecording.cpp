/*
 * Builds the text of an input script piece by piece: header, score table, then the event lines
 * gathered from the key log as the session runs, and the frame count last. Taking lines empties
 * the log, so each batch must be kept by the caller.
 */
#include "core/sessionRecording.h"

#include "core/keyLog.h"
#include "script/inputScript.h"
#include "state/gameState.h"
#include "state/rulesVersion.h"

namespace {

// A key code may stand for several game keys: one line for each.
void appendLines(const HandledKey& handled, std::string* lines) {
  if (handled.typed) {
    // The window ignores codes past 127, and so does a replay.
    if (handled.code <= 0x7F)
      *lines += formatInputEvent(typedEvent(handled.frame, static_cast<int>(handled.code))) + "\n";
    return;
  }
  for (int key = 0; key < kGameKeyCount; ++key) {
    // Only the low 16 bits are compared, so 0x10025 matches a key set to 0x25. A code bound to no
    // game key writes no line.
    if (game.keyCodes[key] != (handled.code & 0xFFFFu)) continue;
    *lines +=
        formatInputEvent(InputEvent{handled.frame, handled.down, static_cast<GameKey>(key)}) + "\n";
  }
}

}  // namespace

std::string recordingHeader(uint32_t seed) {
  return "version " + std::to_string(kInputScriptVersion) + "\nrules " +
         std::to_string(kRulesVersion) + "\nseed " + std::to_string(seed) + "\n";
}

std::string recordingTableLine() {
  const std::string table(reinterpret_cast<const char*>(game.HighScoreTable),
                          sizeof game.HighScoreTable);
  return formatScoresLine(table) + "\n";
}

std::string takeRecordedLines() {
  std::string lines;
  HandledKey keys[64];
  int count;
  // With 150 keys waiting, the calls return 64, 64, 22 and then 0, which ends the loop.
  while ((count = takeHandledKeys(keys, 64)) > 0) {
    for (int i = 0; i < count; ++i) appendLines(keys[i], &lines);
  }
  return lines;
}

std::string recordingEnd(int32_t frames) { return "frames " + std::to_string(frames) + "\n"; }
