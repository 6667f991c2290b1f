// The WAV check before the decoder: whatever it accepts lies within the bytes
// held and has a format the device can convert, in bounded time and memory.
#include "platform/sdl/wavHeader.h"
#include "fuzz/fuzzTarget.h"

namespace {

int fuzzWavHeader(const uint8_t* data, size_t size) {
  WavPcm pcm{};
  if (inspectWav(data, size, &pcm) != nullptr) return 0;
  const size_t frameBytes = pcm.channels * pcm.bitsPerSample / 8u;
  fuzzCheck(pcm.channels == 1 || pcm.channels == 2, "one or two channels");
  fuzzCheck(pcm.bitsPerSample == 8 || pcm.bitsPerSample == 16, "8 or 16 bits");
  fuzzCheck(pcm.sampleRate >= kLowestWavRate && pcm.sampleRate <= kHighestWavRate,
            "a rate in range");
  fuzzCheck(pcm.dataBytes > 0 && pcm.dataBytes % frameBytes == 0, "whole sample frames");
  fuzzCheck(pcm.dataOffset <= size && pcm.dataBytes <= size - pcm.dataOffset,
            "samples within the bytes");
  // A clip held in memory converts to at most 24 bytes per byte held.
  fuzzCheck(convertedWavBytes(pcm, 22050, 2) <= 24 * static_cast<uint64_t>(pcm.dataBytes) + 2,
            "the converted clip is bounded by the bytes held");
  return 0;
}

}  // namespace

ZD_FUZZ_TARGET("wavHeader", fuzzWavHeader)
