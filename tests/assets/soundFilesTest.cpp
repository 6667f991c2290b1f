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
  // When the clip is first within 1 dB of its loudest 5 ms, in ms: a bark,
  // a click and a yelp hit at once, and the jingle is loudest on its last,
  // top note.
  double attackFromMs, attackToMs;
  // RMS over the whole clip, in dB of full scale: all alike, but the yelp,
  // which repeats all through a fight, 4 dB lower, and the click, levelled
  // by its peak (-14 dBFS).
  double rmsDb;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip.file; }

const SoundCase kSounds[] = {
    {kClipFiles[0], 0.11, 0.13, 0, 6, -16},      // the bark
    {kClipFiles[1], 0.006, 0.012, 0, 3, -29},    // the click: a tick, not a knock
    {kClipFiles[2], 0.05, 0.06, 0, 6, -20},      // the hurt yelp: one short yip
    {kClipFiles[3], 0.40, 0.45, 120, 170, -16},  // the jingle: its top note rings 0.3 s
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
  EXPECT_GE(clip.rate, 4000u);
  EXPECT_LE(clip.rate, 96000u);
  EXPECT_TRUE(clip.bits == 8 || clip.bits == 16) << clip.bits;
  double seconds = double(clip.samples.size()) / clip.rate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
}

TEST_P(SoundFile, IsLoudButUnclippedAndSilentAtBothEnds) {
  const SoundCase& c = GetParam();
  WavClip clip = loadClip(c.clip.file);
  ASSERT_GT(clip.samples.size(), 100u);
  double peak = 0, sum = 0;
  for (double v : clip.samples) {
    peak = std::max(peak, std::fabs(v));
    sum += v;
  }
  EXPECT_GT(peak, 0.3 * std::pow(10, (c.rmsDb + 16) / 20));  // loud for its level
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
  EXPECT_GT(energy(bark, 0, 0.05), 4 * energy(bark, 0.08, length));
}

// Level of the 5 ms window centred nearest t, in dB below the clip's loudest.
double levelBelowPeak(const std::vector<std::pair<double, double>>& loudness, double t) {
  double loudest = -200, nearest = -200, distance = 1e9;
  for (auto& w : loudness) {
    loudest = std::max(loudest, w.second);
    if (std::fabs(w.first - t) < distance) distance = std::fabs(w.first - t), nearest = w.second;
  }
  return nearest - loudest;
}

// A bark is a burst: loud at once, held like a voice (within 3 dB of its
// peak from 5 to 40 ms; a steady fall from the onset is a pluck), about
// 10 dB down by 60 ms, over by 120 ms.
TEST(SoundShape, BarkHitsAtOnceHoldsAndIsOverBy120Ms) {
  WavClip bark = loadClip("Bark.wav");
  auto loudness = shortTermLoudness(bark);
  for (double t = 0.005; t <= 0.04; t += 0.005)
    EXPECT_GE(levelBelowPeak(loudness, t), -3) << "at " << t * 1000 << " ms";
  EXPECT_LE(levelBelowPeak(loudness, 0.06), -8);
  EXPECT_GE(levelBelowPeak(loudness, 0.06), -14);
  double length = double(bark.samples.size()) / bark.rate;
  if (length > 0.12) EXPECT_LE(levelBelowPeak(loudness, 0.12), -30);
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

// Power spectrum of a Hann-windowed stretch, bin k at k * rate / size Hz.
std::vector<double> powerSpectrum(const WavClip& clip, double from, double to) {
  size_t a = size_t(from * clip.rate), b = std::min(clip.samples.size(), size_t(to * clip.rate));
  const size_t size = b - a;
  std::vector<double> power(size / 2);
  for (size_t k = 1; k < size / 2; ++k) {
    double re = 0, im = 0;
    for (size_t i = 0; i < size; ++i) {
      double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(size));
      double angle = 2 * M_PI * double(k) * double(i) / double(size);
      re += clip.samples[a + i] * hann * std::cos(angle);
      im -= clip.samples[a + i] * hann * std::sin(angle);
    }
    power[k] = re * re + im * im + 1e-20;
  }
  power[0] = power[1];
  return power;
}

// Geometric over arithmetic mean of the spectrum: near 0 for a clean tone or
// a stack of harmonics, higher the more of the sound is noise.
double spectralFlatness(const WavClip& clip, double from, double to) {
  std::vector<double> power = powerSpectrum(clip, from, to);
  double logSum = 0, sum = 0;
  for (double p : power) logSum += std::log(p), sum += p;
  return std::exp(logSum / double(power.size())) / (sum / double(power.size()));
}

double shareAbove(const WavClip& clip, double hz, double from, double to) {
  std::vector<double> power = powerSpectrum(clip, from, to);
  double above = 0, sum = 0;
  for (size_t k = 0; k < power.size(); ++k) {
    sum += power[k];
    if (double(k) * clip.rate / (2.0 * double(power.size())) > hz) above += power[k];
  }
  return above / sum;
}

// Recorded barks are rough and bright: noise at the onset and through the
// voice, a good part of the energy above 2 kHz; a pitch that falls.
TEST(SoundShape, BarkIsRoughBrightAndFallsInPitch) {
  WavClip bark = loadClip("Bark.wav");
  EXPECT_GE(spectralFlatness(bark, 0, 0.04), 0.06);
  EXPECT_GE(shareAbove(bark, 2000, 0, 0.05), 0.2);
  EXPECT_GT(pitch(bark, 0.012, 0.035), 1.25 * pitch(bark, 0.08, 0.11));
  // It leaps up before it falls (560 to 780 Hz by 20 ms),
  // through formants near 1.2 and 2.6 kHz that put much of the onset above 2 kHz.
  EXPECT_GE(pitch(bark, 0.003, 0.012), 500);
  EXPECT_GE(shareAbove(bark, 2000, 0, 0.04), 0.35);
}

// The top note rings out by itself instead of being cut off.
TEST(SoundShape, JingleFadesOutOnItsTopNote) {
  WavClip jingle = loadClip("stole.wav");
  double length = double(jingle.samples.size()) / jingle.rate;
  EXPECT_LE(levelBelowPeak(shortTermLoudness(jingle), length - 0.04), -20);
}

// A fight plays the yelp about every 93 ms, so it is one short yip with
// silence after it (an 85 ms glide joined up with the next into a siren):
// a rise to about 1.6 kHz within 8 ms, a fall to about 1 kHz by 45 ms, then
// quiet; bright (a third of it above 2 kHz) and rough (noise on its
// harmonics), so it reads as a voice rather than a slide whistle.
TEST(SoundShape, YelpIsOneShortRoughYipThatLeapsAndFalls) {
  WavClip yelp = loadClip("Dogdie.wav");
  double start = pitch(yelp, 0.001, 0.006), top = pitch(yelp, 0.006, 0.016),
         fallen = pitch(yelp, 0.035, 0.048);
  EXPECT_GT(top, 1500);
  EXPECT_GT(top, start * 1.1);
  EXPECT_LT(fallen, 1150);
  double length = double(yelp.samples.size()) / yelp.rate;
  EXPECT_LE(levelBelowPeak(shortTermLoudness(yelp), length - 0.0025), -12);
  double bright = shareAbove(yelp, 2000, 0, length);
  EXPECT_GE(bright, 0.3);
  EXPECT_LE(bright, 0.45);
  EXPECT_GE(spectralFlatness(yelp, 0, length), 0.08);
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
  EXPECT_GT(energy(click, 0, 0.004), 3 * energy(click, 0.004, length));
  // A high tick, well above the bark and the yelp, of noise and small
  // resonances rather than one tone (a pure ping is a beep), and quieter
  // than the other clips at its peak: it plays on every move.
  EXPECT_GE(shareAbove(click, 2000, 0, length), 0.6);
  EXPECT_GE(spectralFlatness(click, 0, length), 0.008);
  EXPECT_NEAR(loudness(click).peakDb, -14, 1);
}

// The clips cut each other off all through a game, so none may stand out.
TEST(SoundLevels, EachPlaysAtItsLevelAndPeaksBelowMinusOne) {
  for (const SoundCase& c : kSounds) {
    Loudness l = loudness(loadClip(c.clip.file));
    EXPECT_LT(l.peakDb, -1.0) << c.clip.file;
    EXPECT_NEAR(l.rmsDb, c.rmsDb, 0.5) << c.clip.file;
  }
}

}  // namespace
