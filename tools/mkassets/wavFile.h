// The game's sound file: a canonical 44-byte-header mono PCM WAV.
#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

// The whole file: 8-bit samples unsigned around 128, 16-bit signed little-endian.
std::vector<uint8_t> encodeWav(const Sound& sound);
