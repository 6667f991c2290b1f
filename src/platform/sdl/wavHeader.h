// The check a WAV file image passes before its samples go to a decoder.
#pragma once

#include <cstddef>
#include <cstdint>

// What the header says, checked against the bytes held.
struct WavPcm {
  uint16_t channels;       // 1 or 2
  uint16_t bitsPerSample;  // 8 (unsigned) or 16 (signed, little-endian)
  uint32_t sampleRate;     // kLowestWavRate ... kHighestWavRate
  size_t dataOffset;       // the first sample byte within the image
  size_t dataBytes;        // whole sample frames held, at most what the data chunk announces
};

constexpr uint32_t kLowestWavRate = 4000;
constexpr uint32_t kHighestWavRate = 96000;

// Null when wav holds a PCM WAV image the game can play: a RIFF/WAVE header,
// a "fmt " chunk (format tag 1, 1 or 2 channels, 8 or 16 bits, a rate within
// the bounds above, a consistent block size), then a "data" chunk that starts
// within the size bytes held and holds at least one whole sample frame there.
// A data chunk cut short by the end of the bytes
// (a clip cut at its capacity) gives the whole frames held. Otherwise what is
// wrong, in a few words. Reads only the size bytes given.
const char* inspectWav(const uint8_t* wav, size_t size, WavPcm* pcm);

// Bytes of the clip once converted to a device's rate and frame size.
uint64_t convertedWavBytes(const WavPcm& pcm, uint32_t deviceRate, uint32_t deviceFrameBytes);
