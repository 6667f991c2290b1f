// Random sources for the maze tests.
#include "maze/testRandom.h"

#include "shell/gameRandom.h"

namespace testRandom {
namespace {

// Keeps one set of counters and values for three replacement sources, which setRandomSource takes
// as plain functions without an object. Installing a source resets the counts, and restore leaves
// them readable.
uint32_t state;
long drawCount;
long overrunCount;
std::vector<int32_t> scriptValues;
std::size_t scriptPos;
int32_t constantValue;

int32_t seeded() {
  ++drawCount;
  state = state * 1103515245u + 12345u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

int32_t scripted() {
  if (scriptPos < scriptValues.size()) {
    ++drawCount;
    return scriptValues[scriptPos++];
  }
  // seeded() counts the draw as well, so a script of 2 values read 3 times gives 3 draws and 1
  // overrun, and scriptLeft() stays 0.
  ++overrunCount;
  return seeded();
}

int32_t constant() {
  ++drawCount;
  return constantValue;
}

void reset(uint32_t seed) {
  state = seed;
  drawCount = 0;
  overrunCount = 0;
  scriptValues.clear();
  scriptPos = 0;
}

}  // namespace

void useCounting(uint32_t seed) {
  reset(seed);
  setRandomSource(seeded);
}

void useScript(std::vector<int32_t> script) {
  reset(1);
  scriptValues = std::move(script);
  setRandomSource(scripted);
}

void useConstant(int32_t value) {
  reset(0);
  constantValue = value;
  setRandomSource(constant);
}

void restore() { setRandomSource(nullptr); }

long draws() { return drawCount; }
long overrun() { return overrunCount; }
std::size_t scriptLeft() { return scriptValues.size() - scriptPos; }

}  // namespace testRandom
