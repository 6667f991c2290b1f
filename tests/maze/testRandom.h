// Random sources for the maze tests: a seeded one that counts its draws, and
// a script of chosen values that falls back to the seeded one when it runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testRandom {

// Installs a seeded source whose draws are counted from now on.
void useCounting(uint32_t seed);
// Installs a source that gives `script` first, then seeded values (counted as
// overrun, so a test can see that more was drawn than it planned).
void useScript(std::vector<int32_t> script);
// Installs a source that always returns `value`, counting its draws.
void useConstant(int32_t value);
// Puts the game's own generator back.
void restore();

long draws();
long overrun();
std::size_t scriptLeft();

}  // namespace testRandom
