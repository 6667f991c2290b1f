// Writes RIFF/WAVE files the way every player reads them.
#include "wavFile.h"

#include <cmath>

namespace {

// Shifting sends the low byte first whatever the host's byte order.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// Rounds to nearest, then clamps, so input beyond ±1 saturates instead of wrapping: 1.2 at scale
// 127 rounds to 152 and returns 127.
long quantise(double v, double scale, long low, long high) {
  long q = long(std::floor(v * scale + 0.5));
  return q < low ? low : q > high ? high : q;
}

}  // namespace

std::vector<uint8_t> encodeWav(const Sound& sound) {
  uint32_t bytesPerSample = sound.bits == 16 ? 2 : 1;
  uint32_t dataBytes = uint32_t(sound.samples.size()) * bytesPerSample;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes + 1);
  putTag(out, "RIFF");
  // Counts everything after these first 8 bytes, pad included: three 8-bit samples give 36 + 3 + 1
  // = 40.
  put32(out, 36 + dataBytes + (dataBytes & 1));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, uint32_t(sound.rate));
  put32(out, uint32_t(sound.rate) * bytesPerSample);
  put16(out, bytesPerSample);
  put16(out, uint32_t(sound.bits));
  putTag(out, "data");
  // Unlike the RIFF size, this leaves the pad byte out.
  put32(out, dataBytes);
  for (double v : sound.samples) {
    // Negative 16-bit values become two's complement, so -1 is stored as FF FF.
    if (sound.bits == 16)
      put16(out, uint32_t(quantise(v, 32767, -32767, 32767)) & 0xFFFF);
    else
      out.push_back(uint8_t(128 + quantise(v, 127, -127, 127)));
  }
  if (dataBytes & 1) out.push_back(0x80);  // RIFF chunks are padded to even length
  return out;
}
