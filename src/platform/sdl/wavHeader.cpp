// Walking a WAV image's chunks within the bytes held.
#include "platform/sdl/wavHeader.h"

#include <cstring>

namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFmtBytes = 16;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The casts come before the shifts because a top byte of 0x80 or more, shifted by 24 as a signed
// int, would not fit.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Fills pcm while it checks, so a refused format can leave some fields set. The caller must
// already know that all length bytes are held.
const char* readFormat(const uint8_t* fmt, uint32_t length, WavPcm* pcm) {
  if (length < kFmtBytes) return "its format chunk is too short";
  if (le16(fmt) != kPcmFormat) return "it is not plain PCM";
  pcm->channels = le16(fmt + 2);
  pcm->sampleRate = le32(fmt + 4);
  const uint16_t blockAlign = le16(fmt + 12);
  pcm->bitsPerSample = le16(fmt + 14);
  if (pcm->channels != 1 && pcm->channels != 2) return "it has neither one nor two channels";
  if (pcm->bitsPerSample != 8 && pcm->bitsPerSample != 16)
    return "its samples are not 8 or 16 bits";
  if (pcm->sampleRate < kLowestWavRate || pcm->sampleRate > kHighestWavRate) {
    return "its sample rate is out of range";
  }
  // A block is one sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
  if (blockAlign != pcm->channels * pcm->bitsPerSample / 8) return "its block size is inconsistent";
  return nullptr;
}

}  // namespace

const char* inspectWav(const uint8_t* wav, size_t size, WavPcm* pcm) {
  if (wav == nullptr || size < kRiffHeaderBytes || std::memcmp(wav, "RIFF", 4) != 0 ||
      std::memcmp(wav + 8, "WAVE", 4) != 0) {
    return "it is not a RIFF/WAVE file";
  }
  bool formatSeen = false;
  // 64-bit offsets: a chunk length near 4 GB must not wrap past the end.
  uint64_t at = kRiffHeaderBytes;
  while (at + kChunkHeaderBytes <= size) {
    const uint8_t* chunk = wav + at;
    const uint32_t length = le32(chunk + 4);
    const uint64_t body = at + kChunkHeaderBytes;
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (!formatSeen) return "its data comes before its format";
      // The loop condition keeps body at or below size, so the subtraction cannot wrap.
      const uint64_t held = size - body < length ? size - body : length;
      // Not zero, since formatSeen means readFormat accepted the channels and bits: 1, 2 or 4.
      const size_t frameBytes = pcm->channels * pcm->bitsPerSample / 8u;
      pcm->dataOffset = static_cast<size_t>(body);
      // Drops a partial last frame: 1003 bytes held with 4-byte frames give 1000.
      pcm->dataBytes = static_cast<size_t>(held - held % frameBytes);
      return pcm->dataBytes == 0 ? "it holds no whole sample" : nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (body + length > size) return "its format chunk is cut short";
      const char* problem = readFormat(wav + body, length, pcm);
      if (problem != nullptr) return problem;
      formatSeen = true;
    }
    // A length of 5 moves on 6 bytes past the body. Even an empty chunk advances by its header, so
    // the walk ends.
    at = body + length + (length & 1u);  // chunks are padded to even lengths
  }
  return "it holds no data chunk";
}

// Needs a pcm that inspectWav accepted, as zero channels, bits or rate would divide by zero.
uint64_t convertedWavBytes(const WavPcm& pcm, uint32_t deviceRate, uint32_t deviceFrameBytes) {
  const uint64_t frames = pcm.dataBytes / (pcm.channels * pcm.bitsPerSample / 8u);
  // Rounds up: 3 frames at 22050 Hz become 7 at 48000 Hz, not 6.
  const uint64_t deviceFrames = (frames * deviceRate + pcm.sampleRate - 1) / pcm.sampleRate;
  return deviceFrames * deviceFrameBytes;
}
