// The WAV check that stands before the sound decoder: what passes, what is
// refused, and how many bytes a clip cut at its capacity still plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/wavHeader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The defaults make an acceptable file: mono 16-bit PCM at 22050 Hz with four samples. A case
// changes only the fields it is about, so a refusal can be put down to them.
struct Header {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // Added to the correct block size: with 1, the default header says 3 bytes a frame where 1 * 16
  // / 8 gives 2.
  int blockAlignDelta = 0;
  // Sets both the length written and the bytes present, so the format chunk is consistent with
  // itself even when short; the data chunk keeps the two apart.
  uint32_t fmtLength = 16;
  uint32_t announced = 8;   // data bytes the chunk announces
  uint32_t held = 8;        // data bytes that follow
  bool extraChunk = false;  // an odd-sized chunk between "fmt " and "data"
  bool dataFirst = false;
};

// Appends the low bytes of v, lowest first, as WAV stores its numbers: 1000 in four bytes becomes
// E8 03 00 00. bytes must not exceed 4, or the shift would reach the width of v.
void put(Bytes& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without the terminator, so the blank in "fmt " is part of the
// tag.
void tag(Bytes& out, const char* t) { out.insert(out.end(), t, t + 4); }

// Builds the image chunk by chunk. The default one is 12 bytes of RIFF header, 8 + 16 of format
// and 8 + 8 of data, 52 in all, with the samples starting at offset 44.
Bytes wav(const Header& h) {
  Bytes fmt;
  put(fmt, h.format, 2);
  put(fmt, h.channels, 2);
  put(fmt, h.rate, 4);
  put(fmt, h.rate * h.channels * h.bits / 8, 4);
  put(fmt, static_cast<uint32_t>(h.channels * h.bits / 8 + h.blockAlignDelta), 2);
  put(fmt, h.bits, 2);
  // A length of 14 cuts off the last two bytes written, the bits per sample; a longer one would
  // pad with zeros.
  fmt.resize(h.fmtLength, 0);
  Bytes data;
  tag(data, "data");
  put(data, h.announced, 4);
  // The 8 bytes of tag and length stay, and the samples follow by what is held, whatever length
  // was announced above.
  data.resize(8 + h.held, 0x80);
  Bytes out;
  tag(out, "RIFF");
  // The overall RIFF length stays 0 in every image, so the accepted cases also require that the
  // check does not go by it.
  put(out, 0, 4);
  tag(out, "WAVE");
  if (h.dataFirst) out.insert(out.end(), data.begin(), data.end());
  tag(out, "fmt ");
  put(out, h.fmtLength, 4);
  out.insert(out.end(), fmt.begin(), fmt.end());
  if (h.extraChunk) {
    tag(out, "LIST");
    // The length leaves out the pad byte. A reader that stepped on by 3 instead of 4 would land on
    // the padding and miss the "data" tag.
    put(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // padded to even
  }
  if (!h.dataFirst) out.insert(out.end(), data.begin(), data.end());
  return out;
}

struct WavCase {
  const char* name;
  Header header;
  const char* problem;  // null: accepted
  size_t dataBytes;     // when accepted
};

void PrintTo(const WavCase& c, std::ostream* out) { *out << c.name; }

Header with(void (*change)(Header&)) {
  Header h;
  change(h);
  return h;
}

class WavCheck : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavCheck, AcceptsOnlyWhatTheBytesHeldBearOut) {
  const Bytes image = wav(GetParam().header);
  WavPcm pcm{};
  // Null means accepted, with pcm filled in; otherwise the result is the text of the refusal.
  const char* problem = inspectWav(image.data(), image.size(), &pcm);
  if (GetParam().problem == nullptr) {
    ASSERT_EQ(nullptr, problem) << problem;
    EXPECT_EQ(GetParam().dataBytes, pcm.dataBytes);
    EXPECT_LE(pcm.dataOffset + pcm.dataBytes, image.size());
  } else {
    ASSERT_NE(nullptr, problem);
    // The std::string on one side makes this compare the text and not two pointers.
    EXPECT_EQ(std::string(GetParam().problem), problem);
  }
}

// The rate limits are tested from both sides: 4000 and 96000 pass, 3999 and 96001 are refused.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavCheck,
    ::testing::Values(
        WavCase{"PlainMono16", Header{}, nullptr, 8},
        WavCase{"Stereo8", with([](Header& h) {
                  h.channels = 2;
                  h.bits = 8;
                }),
                nullptr, 8},
        WavCase{"LowestRate", with([](Header& h) { h.rate = 4000; }), nullptr, 8},
        WavCase{"HighestRate", with([](Header& h) { h.rate = 96000; }), nullptr, 8},
        WavCase{"CutAtCapacityKeepsWholeFrames", with([](Header& h) {
                  // Of the 1000 bytes announced only 7 are there, and a mono 16-bit frame takes 2,
                  // so three whole frames, 6 bytes, remain.
                  h.announced = 1000;
                  h.held = 7;
                }),
                nullptr, 6},
        WavCase{"OtherChunksAreSkipped", with([](Header& h) { h.extraChunk = true; }), nullptr, 8},
        WavCase{"HugeChunkHoldingNothing", with([](Header& h) {
                  h.announced = 0x7FFFFFF0;
                  h.held = 0;
                }),
                "it holds no whole sample", 0},
        WavCase{"RateTooLow", with([](Header& h) { h.rate = 3999; }),
                "its sample rate is out of range", 0},
        WavCase{"OneHertz", with([](Header& h) { h.rate = 1; }), "its sample rate is out of range",
                0},
        WavCase{"RateTooHigh", with([](Header& h) { h.rate = 96001; }),
                "its sample rate is out of range", 0},
        WavCase{"ThreeChannels", with([](Header& h) { h.channels = 3; }),
                "it has neither one nor two channels", 0},
        WavCase{"TwelveBits", with([](Header& h) { h.bits = 12; }),
                "its samples are not 8 or 16 bits", 0},
        WavCase{"NotPcm", with([](Header& h) { h.format = 3; }), "it is not plain PCM", 0},
        WavCase{"BadBlockAlign", with([](Header& h) { h.blockAlignDelta = 1; }),
                "its block size is inconsistent", 0},
        WavCase{"ShortFormat", with([](Header& h) { h.fmtLength = 14; }),
                "its format chunk is too short", 0},
        WavCase{"DataBeforeFormat", with([](Header& h) { h.dataFirst = true; }),
                "its data comes before its format", 0}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return info.param.name; });

TEST(WavCheckBytes, EveryCutOfAGoodFileIsReadWithinItsBytes) {
  const Bytes image = wav(Header{});
  for (size_t size = 0; size <= image.size(); ++size) {
    // Each cut is copied to a buffer of its own size, so the bytes after it are not simply there
    // to be read. The announced data length stays 8 throughout.
    Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    WavPcm pcm{};
    const char* problem = inspectWav(cut.data(), cut.size(), &pcm);
    if (problem == nullptr) {
      EXPECT_LE(pcm.dataOffset + pcm.dataBytes, size) << size;
    }
    // At 44 bytes the headers are complete but hold no sample, and at 45 only half of one.
    EXPECT_EQ(problem == nullptr, size >= 46) << size;  // header and one 16-bit frame
  }
}

TEST(WavCheckBytes, AChunkLengthNearFourGigabytesDoesNotWrapPastTheEnd) {
  Bytes image = wav(Header{});
  // The length follows the 12-byte RIFF header and the 4-byte tag. Added in 32 bits to the chunk's
  // start at 20, 0xFFFFFFFF would wrap to 19 and seem to fit the image.
  image[16] = image[17] = image[18] = image[19] = 0xFF;  // the "fmt " chunk's length
  WavPcm pcm{};
  EXPECT_STREQ("its format chunk is cut short", inspectWav(image.data(), image.size(), &pcm));
}

TEST(WavCheckBytes, ConvertedLengthFollowsTheRateAndFrameSize) {
  WavPcm pcm{1, 8, 11025, 44, 11025};  // one second
  EXPECT_EQ(22050u * 2, convertedWavBytes(pcm, 22050, 2));
  // Stereo 16-bit frames take 4 bytes, so this is again one second, and both clips come to 22050
  // frames of 2 bytes, 44100 in all.
  pcm = WavPcm{2, 16, 44100, 44, 4 * 44100};
  EXPECT_EQ(22050u * 2, convertedWavBytes(pcm, 22050, 2));
}

}  // namespace
