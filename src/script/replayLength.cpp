#include "script/replayLength.h"

#include <algorithm>
#include <climits>

int32_t lastEventFrame(const InputScript& script) {
  int32_t last = -1;
  for (const InputEvent& event : script.events) last = std::max(last, event.frame);
  return last;
}

bool replayLength(int32_t lastScriptFrame, std::optional<int32_t> recordedFrames,
                  int64_t lastNamedFrame, int32_t* frames, std::string* error) {
  // A recording that says how long its session ran is run exactly that long.
  const int64_t last = std::max<int64_t>(recordedFrames ? -1 : lastScriptFrame, lastNamedFrame);
  // Nothing named: one frame, unless the recording says its session ran none.
  int64_t length = last >= 0 ? last + 2 : recordedFrames ? 0 : 1;
  if (recordedFrames) length = std::max<int64_t>(length, *recordedFrames);
  if (length > INT32_MAX) {
    *error = "the input names frame " + std::to_string(lastScriptFrame) +
             ", too late to run one frame past it; give --frames";
    return false;
  }
  *frames = static_cast<int32_t>(length);
  return true;
}
