#include "soak/soakScript.h"

#include <fstream>
#include <sstream>

#include "script/inputScript.h"

namespace {

// Recorded games, and the frame where each is left to chance: on the
// level-complete screen, typing a name, deep in level 9, after the front-end tour.
struct Prefix {
  const char* file;
  int32_t cut;
};
constexpr Prefix kPrefixes[] = {
    {"levelOneToTwo.txt", 3825},
    {"gameOverNameEntry.txt", 900},
    {"levelNine.txt", 141},
    {"frontEndTour.txt", 100},
};
constexpr int kPrefixCount = sizeof kPrefixes / sizeof kPrefixes[0];

constexpr int32_t kShortestTail = 1000;
constexpr int32_t kLongestTail = 4000;

// Keys weighted for play: mostly walking, Start often enough to get through
// the menus, ButtonB (back to the menu) rarely.
GameKey randomKey(std::mt19937& random) {
  static const GameKey kKeys[] = {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right};
  const int roll = static_cast<int>(random() % 100);
  if (roll < 64) return kKeys[roll % 4];
  if (roll < 82) return GameKey::Start;
  if (roll < 92) return GameKey::ButtonA;
  if (roll < 97) return GameKey::ButtonC;
  return GameKey::ButtonB;
}

void appendRandomKeys(std::mt19937& random, int32_t from, int32_t to, std::string* script) {
  for (int32_t frame = from + 1; frame < to;) {
    const GameKey key = randomKey(random);
    const bool walking = key <= GameKey::Right;
    const int32_t hold = 1 + static_cast<int32_t>(random() % (walking ? 40 : 4));
    *script += formatInputEvent({frame, true, key}) + "\n";
    *script += formatInputEvent({frame + hold, false, key}) + "\n";
    frame += 1 + static_cast<int32_t>(random() % (walking ? 30 : 12));
  }
}

// The recorded events before the cut, with the recording's seed.
std::string prefixScript(const Prefix& prefix) {
  std::ifstream in(std::string(ZD_SOURCE_DIR) + "/tests/replays/" + prefix.file);
  std::ostringstream text;
  text << in.rdbuf();
  InputScript recorded;
  std::string error;
  if (!parseInputScript(text.str(), &recorded, &error)) return "";
  std::string script = recorded.seed ? "seed " + std::to_string(*recorded.seed) + "\n" : "";
  for (const InputEvent& event : recorded.events) {
    if (event.frame < prefix.cut) script += formatInputEvent(event) + "\n";
  }
  return script;
}

}  // namespace

SoakRun makeSoakRun(uint32_t soakSeed, int index) {
  std::mt19937 random(soakSeed * 7919u + static_cast<uint32_t>(index));
  SoakRun run{"", 0, 0};
  if (index % 5 != 0) {
    const Prefix& prefix = kPrefixes[(index / 5 + index % 5) % kPrefixCount];
    run.script = prefixScript(prefix);
    run.prefixEnd = prefix.cut;
  } else {
    run.script = "seed " + std::to_string(random()) + "\n";
  }
  run.frames = run.prefixEnd + kShortestTail +
               static_cast<int32_t>(random() % (kLongestTail - kShortestTail));
  // Keys released at the cut, so the prefix's held keys do not stick forever.
  appendRandomKeys(random, run.prefixEnd, run.frames, &run.script);
  return run;
}
