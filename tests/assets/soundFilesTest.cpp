// The four clips: valid WAV files that fit their capacities whole, clean at
// both ends, unclipped, and shaped like what they are.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "builtFiles.h"
#include "gfx/assetFiles.h"
#include "support/caseNames.h"

namespace {

struct SoundCase {
  const ClipFile& clip;  // file and capacity, from the game's catalogue
  double minSeconds, maxSeconds;
  // When the clip is first within 1 dB of its loudest 5 ms, in ms: a bark
  // swells as the jaw drops, a click and a yelp hit at once, and the jingle
  // is loudest on its last, top note.
  double attackFromMs, attackToMs;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip.file; }

const SoundCase kSounds[] = {
    {kClipFiles[0], 0.15, 0.18, 20, 25},    // the bark
    {kClipFiles[1], 0.01, 0.05, 0, 3},      // the click
    {kClipFiles[2], 0.18, 0.25, 0, 20},     // the hurt yelp
    {kClipFiles[3], 0.25, 0.35, 120, 170},  // the jingle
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
  EXPECT_LT(std::fabs(sum / clip.samples.size()), 0.002) << "DC offset";
  const double quiet = clip.bits == 8 ? 1.5 / 128 : 0.01;
  EXPECT_LE(std::fabs(clip.samples.front()), quiet);
  EXPECT_LE(std::fabs(clip.samples.back()), quiet);
}

// Loudness of each 5 ms window, in dB, by the window's centre time.
std::vector<std::pair<double, double>> shortTermLoudness(const WavClip& clip) {
  size_t window = size_t(clip.rate / 200);
  std::vector<std::pair<double, double>> out;
  double power = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    power += clip.samples[i] * clip.samples[i];
    if (i >= window) power -= clip.samples[i - window] * clip.samples[i - window];
    if (i + 1 >= window)
      out.push_back(
          {(double(i + 1) - window / 2.0) / clip.rate, 10 * std::log10(power / window + 1e-12)});
  }
  return out;
}

TEST_P(SoundFile, ReachesItsLoudestWhenItsKindOfSoundDoes) {
  const SoundCase& c = GetParam();
  auto loudness = shortTermLoudness(loadClip(c.clip.file));
  ASSERT_FALSE(loudness.empty());
  double loudest = -200;
  for (auto& w : loudness) loudest = std::max(loudest, w.second);
  double attackMs = 0;
  for (auto& w : loudness)
    if (w.second >= loudest - 1) {
      attackMs = w.first * 1000;
      break;
    }
  EXPECT_GE(attackMs, c.attackFromMs);
  EXPECT_LE(attackMs, c.attackToMs);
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
  for (size_t i = a + 1; i < b; ++i)
    crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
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

// A voiced "arf" holds near its peak for a while, then sinks; a huff of
// breath dies at once and an organ note never sinks.
TEST(SoundShape, BarkHoldsItsVoiceThenSinks) {
  auto loudness = shortTermLoudness(loadClip("Bark.wav"));
  double loudest = -200, peakAt = 0, at90 = 0;
  for (auto& w : loudness) {
    if (w.second > loudest) loudest = w.second, peakAt = w.first;
    if (w.first <= 0.09) at90 = w.second;
  }
  double first = -1, last = -1;
  for (auto& w : loudness)
    if (w.second >= loudest - 3) {
      if (first < 0) first = w.first;
      last = w.first;
    }
  EXPECT_GE(last - first, 0.03);
  EXPECT_GE(peakAt, 0.02);
  EXPECT_LE(peakAt, 0.035);
  EXPECT_LE(at90, loudest - 4);
  EXPECT_GE(at90, loudest - 9);
}

// The pitch of a voiced stretch, in Hz, from the lag (300 to 2000 Hz) at which
// it best matches itself; zero crossings would count its bright harmonics.
double pitch(const WavClip& clip, double from, double to) {
  size_t a = size_t(from * clip.rate), b = std::min(clip.samples.size(), size_t(to * clip.rate));
  size_t shortest = clip.rate / 2000, longest = clip.rate / 300;
  double best = -1e9;
  size_t bestLag = shortest;
  for (size_t lag = shortest; lag <= longest; ++lag) {
    double match = 0, power = 1e-12;
    for (size_t i = a; i + lag < b; ++i) {
      match += clip.samples[i] * clip.samples[i + lag];
      power += clip.samples[i + lag] * clip.samples[i + lag];
    }
    if (match / std::sqrt(power) > best) best = match / std::sqrt(power), bestLag = lag;
  }
  return double(clip.rate) / double(bestLag);
}

// A fight cuts the yelp off about every 93 ms, so each slice must be a whole
// yip: the leap up, the fall to about 800 Hz by 80 ms, and a dip in level
// just before the cut.
TEST(SoundShape, YelpIsAWholeYipBeforeTheNextExchangeCutsIt) {
  WavClip yelp = loadClip("Dogdie.wav");
  double top = pitch(yelp, 0.015, 0.04), fallen = pitch(yelp, 0.065, 0.085),
         late = pitch(yelp, 0.15, 0.19);
  EXPECT_GT(top, 1000);
  EXPECT_LT(fallen, 950);
  EXPECT_GT(top, fallen * 1.3);
  EXPECT_GT(top, late * 1.5);
  double held = energy(yelp, 0.05, 0.07) / 0.02, dip = energy(yelp, 0.085, 0.093) / 0.008;
  EXPECT_LT(dip, held / 4) << "no dip before the cut";
}

TEST(SoundShape, JingleClimbsAndEndsOnItsTopNote) {
  WavClip jingle = loadClip("stole.wav");
  double length = double(jingle.samples.size()) / jingle.rate;
  double first = crossingRate(jingle, 0.005, 0.04),
         last = crossingRate(jingle, length - 0.08, length - 0.02);
  EXPECT_GT(last, first * 1.5);
  // The top note is an octave above the first: nothing of the lower notes rings on under it.
  EXPECT_NEAR(last / first, 2.0, 0.15);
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
