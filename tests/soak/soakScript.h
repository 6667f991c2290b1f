// Random input scripts for the soak: a recorded game's beginning (or none),
// then random key presses of random length.
#pragma once

#include <cstdint>
#include <random>
#include <string>

struct SoakRun {
  std::string script;  // the input file's text
  int32_t prefixEnd;   // the frame where the random keys begin (0: no prefix)
  int32_t frames;      // frames to run
};

// Run `index` of a soak with the given seed: every fifth run starts from no
// prefix, the others from a recorded game cut where it shows one of the rarer
// screens.
SoakRun makeSoakRun(uint32_t soakSeed, int index);
