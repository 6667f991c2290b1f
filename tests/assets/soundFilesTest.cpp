// The four clips: valid WAV files that fit their capacities whole, clean at
// both ends, unclipped, and shaped like what they are.
#include <gtest/gtest.h>

#include <cmath>

#include "builtFiles.h"
#include "gfx/assetFiles.h"
#include "support/caseNames.h"

namespace {

struct SoundCase {
  const ClipFile& clip;  // file and capacity, from the game's catalogue
  double minSeconds, maxSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip.file; }

const SoundCase kSounds[] = {
    {kClipFiles[0], 0.15, 0.40},  // the bark
    {kClipFiles[1], 0.01, 0.10},  // the click
    {kClipFiles[2], 0.30, 0.60},  // the hurt yelp
    {kClipFiles[3], 0.30, 1.20},  // the jingle
};

WavClip loadClip(const char* file) { return parseWav(readBytes(soundPath(file))); }

class SoundFile : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsAConsistentMonoPcmWavThatFitsItsClip) {
  const SoundCase& c = GetParam();
  std::vector<uint8_t> bytes = readBytes(soundPath(c.clip.file));
  ASSERT_FALSE(bytes.empty()) << c.clip.file;
  EXPECT_LE(bytes.size(), c.clip.capacity);
  WavClip clip = parseWav(bytes);
  EXPECT_EQ(clip.problem, "");
  EXPECT_EQ(clip.channels, 1);
  EXPECT_TRUE(clip.rate == 11025 || clip.rate == 22050) << clip.rate;
  EXPECT_TRUE(clip.bits == 8 || clip.bits == 16) << clip.bits;
  double seconds = double(clip.samples.size()) / clip.rate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
}

TEST_P(SoundFile, IsLoudButUnclippedAndSilentAtBothEnds) {
  WavClip clip = loadClip(GetParam().clip.file);
  ASSERT_GT(clip.samples.size(), 100u);
  double peak = 0, sum = 0;
  for (double v : clip.samples) {
    peak = std::max(peak, std::fabs(v));
    sum += v;
  }
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 0.99);
  EXPECT_LT(std::fabs(sum / clip.samples.size()), 0.02) << "DC offset";
  const double quiet = clip.bits == 8 ? 1.5 / 128 : 0.01;
  EXPECT_LE(std::fabs(clip.samples.front()), quiet);
  EXPECT_LE(std::fabs(clip.samples.back()), quiet);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundFile, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& i) {
                           std::string n = i.param.clip.file;
                           return n.substr(0, n.find('.'));
                         });

// Zero crossings per second in a window: a rough measure of pitch.
double crossingRate(const WavClip& clip, double from, double to) {
  size_t a = size_t(from * clip.rate), b = std::min(clip.samples.size(), size_t(to * clip.rate));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
  return crossings / (to - from) / 2;
}

double energy(const WavClip& clip, double from, double to) {
  size_t a = size_t(from * clip.rate), b = std::min(clip.samples.size(), size_t(to * clip.rate));
  double e = 0;
  for (size_t i = a; i < b; ++i) e += clip.samples[i] * clip.samples[i];
  return e;
}

TEST(SoundShape, BarkIsAShortBurstUpFront) {
  WavClip bark = loadClip("Bark.wav");
  EXPECT_EQ(bark.bits, 16) << "8 bits leave an audible noise floor";
  double length = double(bark.samples.size()) / bark.rate;
  EXPECT_GT(energy(bark, 0, 0.1), 4 * energy(bark, 0.15, length));
}

TEST(SoundShape, YelpRisesThenFalls) {
  WavClip yelp = loadClip("Dogdie.wav");
  double start = crossingRate(yelp, 0.00, 0.03), peak = crossingRate(yelp, 0.05, 0.10),
         end = crossingRate(yelp, 0.30, 0.36);
  EXPECT_GT(peak, start * 1.2);
  EXPECT_GT(peak, end * 1.5);
}

TEST(SoundShape, JingleClimbs) {
  WavClip jingle = loadClip("stole.wav");
  double first = crossingRate(jingle, 0.005, 0.06), last = crossingRate(jingle, 0.20, 0.26);
  EXPECT_GT(last, first * 1.5);
}

TEST(SoundShape, ClickIsOverAlmostAtOnce) {
  WavClip click = loadClip("Click.wav");
  double length = double(click.samples.size()) / click.rate;
  EXPECT_GT(energy(click, 0, 0.01), 3 * energy(click, 0.01, length));
}

// RMS over the whole clip and the peak, in dB of full scale, as `sox X.wav -n stats` gives them.
struct Loudness {
  double rmsDb, peakDb;
};

Loudness loudness(const WavClip& clip) {
  double power = 0, peak = 0;
  for (double v : clip.samples) {
    power += v * v;
    peak = std::max(peak, std::fabs(v));
  }
  return {10 * std::log10(power / double(clip.samples.size())), 20 * std::log10(peak)};
}

// The clips cut each other off all through a game, so none may stand out.
TEST(SoundLevels, AllFourPlayWithinOneDecibelAndPeakBelowMinusOne) {
  double quietest = 0, loudest = -100;
  for (const SoundCase& c : kSounds) {
    Loudness l = loudness(loadClip(c.clip.file));
    EXPECT_LT(l.peakDb, -1.0) << c.clip.file;
    quietest = std::min(quietest, l.rmsDb);
    loudest = std::max(loudest, l.rmsDb);
  }
  EXPECT_LE(loudest - quietest, 1.0);
}

}  // namespace
