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
  // When the clip is first within 1 dB of its loudest 5 ms, and when it is
  // loudest, in ms: a bark, a click and a yelp hit at once, and the jingle
  // is loudest on its last, top note.
  double attackFromMs, attackToMs, loudestToMs;
  // RMS over the whole clip, in dB of full scale: the bark at -16, the yelp,
  // which repeats all through a fight, 4 dB lower.
  double rmsDb;
  // The peak, for a clip levelled by it (0: levelled by its RMS): the click,
  // heard on every move, and the jingle, near the bark's peak.
  double peakDb;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip.file; }

const SoundCase kSounds[] = {
    {kClipFiles[0], 0.11, 0.13, 0, 5, 8, -16, 0},           // the bark
    {kClipFiles[1], 0.010, 0.015, 0, 3, 3, -30.4, -12},     // the click: a tick, not a knock
    {kClipFiles[2], 0.075, 0.09, 0, 5, 6, -20, 0},          // the hurt yelp: one cry
    {kClipFiles[3], 0.55, 0.62, 120, 170, 170, -20.3, -6},  // the jingle: its top note rings out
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
  double attackMs = -1, loudestMs = 0;
  for (auto& w : loudness) {
    if (w.second >= loudest - 1 && attackMs < 0) attackMs = w.first * 1000;
    if (w.second == loudest) loudestMs = w.first * 1000;
  }
  EXPECT_GE(attackMs, c.attackFromMs);
  EXPECT_LE(attackMs, c.attackToMs);
  EXPECT_LE(loudestMs, c.loudestToMs);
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

// A bark is a burst: loudest at once, a short hold (within 4 dB of its
// peak to 20 ms), about 10 dB down by 60 ms, over by 120 ms.
TEST(SoundShape, BarkHitsAtOnceHoldsBrieflyAndIsOverBy120Ms) {
  WavClip bark = loadClip("Bark.wav");
  auto loudness = shortTermLoudness(bark);
  for (double t = 0.005; t <= 0.02; t += 0.005)
    EXPECT_GE(levelBelowPeak(loudness, t), -4) << "at " << t * 1000 << " ms";
  EXPECT_LE(levelBelowPeak(loudness, 0.06), -8);
  EXPECT_GE(levelBelowPeak(loudness, 0.06), -14);
  double length = double(bark.samples.size()) / bark.rate;
  if (length > 0.12) {
    EXPECT_LE(levelBelowPeak(loudness, 0.12), -30);
  }
}

// The pitch of a voiced stretch, in Hz, from the lag (lowestHz to 2000 Hz) at
// which it best matches itself; zero crossings would count its bright
// harmonics. Near 2 kHz a period is a dozen samples, so two periods may match
// better than one: a high voice is looked for above half its pitch.
double pitch(const WavClip& clip, double from, double to, double lowestHz = 300) {
  size_t a = size_t(from * clip.rate), b = std::min(clip.samples.size(), size_t(to * clip.rate));
  size_t shortest = clip.rate / 2000, longest = size_t(clip.rate / lowestHz);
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

// Recorded barks are rough and bright: a burst of breath as the mouth snaps
// open (noise, most of it above 2 kHz), then a voice with breath all through,
// a good part of its energy above 2 kHz.
TEST(SoundShape, BarkOpensWithABurstOfBreathAndStaysRough) {
  WavClip bark = loadClip("Bark.wav");
  EXPECT_GE(spectralFlatness(bark, 0, 0.006), 0.25);
  EXPECT_GE(shareAbove(bark, 2000, 0, 0.006), 0.55);
  EXPECT_GE(spectralFlatness(bark, 0, 0.04), 0.06);
  EXPECT_GE(shareAbove(bark, 2000, 0, 0.04), 0.35);
}

// Its pitch leaps (550 to 750 Hz by 18 ms) and sags (to 500 Hz by 90 ms), one
// clean contour: every period a little off, but none skipped or halved, so
// the pitch found in every stretch is the voice's and not half of it.
TEST(SoundShape, BarkPitchLeapsThenFalls) {
  WavClip bark = loadClip("Bark.wav");
  struct Stretch {
    double from, to, lowHz, highHz;
  };
  const Stretch contour[] = {{0.003, 0.012, 580, 700},
                             {0.010, 0.030, 690, 790},
                             {0.050, 0.080, 540, 650},
                             {0.080, 0.110, 470, 570}};
  for (const Stretch& s : contour) {
    double hz = pitch(bark, s.from, s.to);
    EXPECT_GE(hz, s.lowHz) << s.from * 1000 << " .. " << s.to * 1000 << " ms";
    EXPECT_LE(hz, s.highHz) << s.from * 1000 << " .. " << s.to * 1000 << " ms";
  }
}

// The top note rings out by itself: 9 to 16 dB down 120 ms after it strikes,
// then falling steadily (2 to 8 dB every 40 ms, no cut) to 38 dB down near the end.
TEST(SoundShape, JingleTopNoteRingsOutAndDiesAway) {
  WavClip jingle = loadClip("stole.wav");
  auto loudness = shortTermLoudness(jingle);
  double length = double(jingle.samples.size()) / jingle.rate;
  EXPECT_LE(levelBelowPeak(loudness, 0.255), -9);
  EXPECT_GE(levelBelowPeak(loudness, 0.255), -16);
  for (double t = 0.2; t + 0.04 <= length - 0.04; t += 0.04) {
    double fall = levelBelowPeak(loudness, t) - levelBelowPeak(loudness, t + 0.04);
    EXPECT_GE(fall, 2) << "from " << t * 1000 << " ms";
    EXPECT_LE(fall, 8) << "from " << t * 1000 << " ms";
  }
  EXPECT_LE(levelBelowPeak(loudness, length - 0.04), -38);
}

// A fight plays the yelp about every 93 ms, so it is one cry that dies away
// before the next: loudest by 6 ms, 10 to 16 dB down at 60 ms, 25 dB down in
// its last 5 ms. Its pitch leaps from about 1.4 to 1.9 kHz within 10 ms and
// falls to about 1 kHz; bright (voice through formants and breath in
// 2 .. 5 kHz) and rough, so it reads as a voice rather than a beep.
TEST(SoundShape, YelpIsOneCryThatLeapsFallsAndDiesAway) {
  WavClip yelp = loadClip("Dogdie.wav");
  auto loudness = shortTermLoudness(yelp);
  double length = double(yelp.samples.size()) / yelp.rate;
  EXPECT_LE(levelBelowPeak(loudness, 0.06), -10);
  EXPECT_GE(levelBelowPeak(loudness, 0.06), -16);
  EXPECT_LE(levelBelowPeak(loudness, length - 0.0025), -25);
  double start = pitch(yelp, 0.0005, 0.005, 1000), top = pitch(yelp, 0.007, 0.015, 1000),
         fallen = pitch(yelp, 0.062, 0.075);
  EXPECT_LT(start, 1650);
  EXPECT_GT(top, 1750);
  EXPECT_LT(fallen, 1100);
  double bright = shareAbove(yelp, 2000, 0, length);
  EXPECT_GE(bright, 0.4);
  EXPECT_LE(bright, 0.65);
  EXPECT_GE(spectralFlatness(yelp, 0, length), 0.05);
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
  // A crisp tick, mostly above 2 kHz but with a knock below it for body
  // (all of it high is thin), of noise and short rings rather than one
  // tone (a pure ping is a beep).
  double high = shareAbove(click, 2000, 0, length);
  EXPECT_GE(high, 0.35);
  EXPECT_LE(high, 0.75);
  EXPECT_GE(spectralFlatness(click, 0, length), 0.03);
}

// The clips cut each other off all through a game, so none may stand out.
TEST(SoundLevels, EachPlaysAtItsLevelAndPeaksBelowMinusOne) {
  for (const SoundCase& c : kSounds) {
    Loudness l = loudness(loadClip(c.clip.file));
    EXPECT_LT(l.peakDb, -1.0) << c.clip.file;
    EXPECT_NEAR(l.rmsDb, c.rmsDb, 0.5) << c.clip.file;
    if (c.peakDb != 0) {
      EXPECT_NEAR(l.peakDb, c.peakDb, 0.5) << c.clip.file;
    }
  }
}

}  // namespace
