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
  // loudest, in ms: the click hits at once, a bark swells to its peak by
  // 12 ms, a yelp's cry peaks after its thump, and the jingle is loudest on
  // its last, top note.
  double attackFromMs, attackToMs, loudestToMs;
  // RMS over the whole clip, in dB of full scale: the bark at -16.
  double rmsDb;
  // The peak, for a clip levelled by it (0: levelled by its RMS): the click,
  // heard on every move, at -9, the yelp, repeated all through a fight, at
  // -12; the jingle near the bark's peak.
  double peakDb;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip.file; }

const SoundCase kSounds[] = {
    {kClipFiles[0], 0.11, 0.13, 6, 12, 14, -16, 0},         // the bark
    {kClipFiles[1], 0.018, 0.022, 0, 3, 3, -26.5, -9},      // the click: a tick with a ring
    {kClipFiles[2], 0.055, 0.062, 8, 15, 16, -27.3, -12},   // the hurt yelp: one short cry
    {kClipFiles[3], 0.45, 0.52, 120, 170, 170, -20.5, -6},  // the jingle: lands on its chord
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

// A bark swells and falls, no plateau: quiet at 3 ms (the chest still
// pushing), 4.5 to 8 dB down at 45 ms, 27 dB down by 100 ms.
TEST(SoundShape, BarkSwellsToItsPeakThenFalls) {
  auto loudness = shortTermLoudness(loadClip("Bark.wav"));
  EXPECT_LE(levelBelowPeak(loudness, 0.003), -4);
  EXPECT_LE(levelBelowPeak(loudness, 0.045), -4.5);
  EXPECT_GE(levelBelowPeak(loudness, 0.045), -8);
  EXPECT_LE(levelBelowPeak(loudness, 0.1), -27);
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

// Share of a stretch's energy between lowHz and highHz.
double shareBetween(const WavClip& clip, double lowHz, double highHz, double from, double to) {
  std::vector<double> power = powerSpectrum(clip, from, to);
  double inside = 0, sum = 0;
  for (size_t k = 0; k < power.size(); ++k) {
    sum += power[k];
    double hz = double(k) * clip.rate / (2.0 * double(power.size()));
    if (hz > lowHz && hz <= highHz) inside += power[k];
  }
  return inside / sum;
}

double shareAbove(const WavClip& clip, double hz, double from, double to) {
  return shareBetween(clip, hz, 1e9, from, to);
}

// Share of a stretch's energy within 3% of a note.
double shareAtNote(const WavClip& clip, double hz, double from, double to) {
  return shareBetween(clip, hz * 0.97, hz * 1.03, from, to);
}

// A bark's breath is in its voice, pulsed with each period and dull above
// 3.5 kHz (hiss up at 4 .. 6 kHz is a honk beside a hiss); its weight in the
// chest (250 .. 600 Hz: a bark without it is a yap) and its strongest
// formant at 1.0 .. 1.5 kHz.
TEST(SoundShape, BarkIsABreathyVoiceWithABodyAndNoHiss) {
  WavClip bark = loadClip("Bark.wav");
  double length = double(bark.samples.size()) / bark.rate;
  EXPECT_GE(spectralFlatness(bark, 0, 0.04), 0.02);
  EXPECT_LE(shareAbove(bark, 4000, 0, length), 0.015);
  EXPECT_GE(shareBetween(bark, 1000, 1500, 0, 0.06), 0.25);
  double chest = shareBetween(bark, 250, 600, 0, 0.06);
  EXPECT_GE(chest, 0.25);
  EXPECT_LE(chest, 0.5);
}

// Its pitch is forced up (480 to 620 Hz by 15 ms) and sags (to 380 Hz by
// 95 ms). A growl an octave under the top of it makes two periods match
// best there, so the voice is looked for above 450 Hz.
TEST(SoundShape, BarkPitchRisesThenFalls) {
  WavClip bark = loadClip("Bark.wav");
  struct Stretch {
    double from, to, lowestHz, lowHz, highHz;
  };
  const Stretch contour[] = {
      {0.010, 0.020, 450, 590, 660}, {0.050, 0.080, 300, 460, 530}, {0.080, 0.110, 300, 370, 420}};
  for (const Stretch& s : contour) {
    double hz = pitch(bark, s.from, s.to, s.lowestHz);
    EXPECT_GE(hz, s.lowHz) << s.from * 1000 << " .. " << s.to * 1000 << " ms";
    EXPECT_LE(hz, s.highHz) << s.from * 1000 << " .. " << s.to * 1000 << " ms";
  }
}

// The chord rings out by itself, soon: 15 to 24 dB down 120 ms after the top
// note strikes, then falling steadily (2 to 9 dB every 40 ms, no cut) to
// 38 dB down near the end.
TEST(SoundShape, JingleRingsOutAndDiesAway) {
  WavClip jingle = loadClip("stole.wav");
  auto loudness = shortTermLoudness(jingle);
  double length = double(jingle.samples.size()) / jingle.rate;
  EXPECT_LE(levelBelowPeak(loudness, 0.255), -15);
  EXPECT_GE(levelBelowPeak(loudness, 0.255), -24);
  for (double t = 0.2; t + 0.04 <= length - 0.04; t += 0.04) {
    double fall = levelBelowPeak(loudness, t) - levelBelowPeak(loudness, t + 0.04);
    EXPECT_GE(fall, 2) << "from " << t * 1000 << " ms";
    EXPECT_LE(fall, 9) << "from " << t * 1000 << " ms";
  }
  EXPECT_LE(levelBelowPeak(loudness, length - 0.04), -38);
}

// A fight plays the yelp about every 93 ms, so it is one short cry with a gap
// after it: 7 dB down at 35 ms, 45 dB by 55 ms. A hurt yip, not a chirp:
// a thump of noise in 300 .. 1500 Hz over its first 6 ms, then a rough,
// breathy voice whose pitch peaks near 1.4 kHz and breaks to below 1 kHz,
// dull above 4 kHz.
TEST(SoundShape, YelpIsOneShortBreathyCryThatBreaks) {
  WavClip yelp = loadClip("Dogdie.wav");
  auto loudness = shortTermLoudness(yelp);
  double length = double(yelp.samples.size()) / yelp.rate;
  EXPECT_LE(levelBelowPeak(loudness, 0.035), -7);
  EXPECT_LE(levelBelowPeak(loudness, 0.055), -45);
  EXPECT_GE(shareBetween(yelp, 300, 1500, 0, 0.006), 0.6);
  double top = pitch(yelp, 0.010, 0.018, 1000), broken = pitch(yelp, 0.040, 0.050, 600);
  EXPECT_GE(top, 1200);
  EXPECT_LE(top, 1450);
  EXPECT_GE(broken, 800);
  EXPECT_LE(broken, 1000);
  EXPECT_LE(shareAbove(yelp, 4000, 0, length), 0.04);
  EXPECT_GE(spectralFlatness(yelp, 0, length), 0.06);
}

// The arpeggio lands on its whole chord: under the top note, C6, E6 and G6
// still ring (a lone top note rings on as a pure tone), and the sparkle two
// octaves up (C8 E8 G8) glints over it.
TEST(SoundShape, JingleClimbsAndLandsOnItsChord) {
  WavClip jingle = loadClip("stole.wav");
  double first = crossingRate(jingle, 0.005, 0.04);
  EXPECT_NEAR(first, 1046.5, 60) << "it starts on C6";
  const double chord[3] = {1046.50, 1318.51, 1567.98};
  for (double hz : chord) EXPECT_GE(shareAtNote(jingle, hz, 0.25, 0.4), 0.06) << hz << " Hz";
  EXPECT_LE(shareAtNote(jingle, 2093.0, 0.25, 0.4), 0.6);
  EXPECT_GE(shareAtNote(jingle, 6271.9, 0.15, 0.25), 0.005);
}

// A crisp tick: loudest at once and over by 14 ms, but ringing on (within
// 22 dB of its peak at 7 ms: a tick of 4 ms is a faint tap), mostly above
// 2 kHz with a knock near 900 Hz for body (all of it high is thin).
TEST(SoundShape, ClickRingsBrieflyWithABody) {
  WavClip click = loadClip("Click.wav");
  double length = double(click.samples.size()) / click.rate;
  EXPECT_GT(energy(click, 0, 0.004), 3 * energy(click, 0.004, length));
  auto loudness = shortTermLoudness(click);
  EXPECT_GE(levelBelowPeak(loudness, 0.007), -22);
  EXPECT_LE(levelBelowPeak(loudness, 0.014), -40);
  double high = shareAbove(click, 2000, 0, length);
  EXPECT_GE(high, 0.5);
  EXPECT_LE(high, 0.8);
  double body = shareBetween(click, 700, 1100, 0, length);
  EXPECT_GE(body, 0.2);
  EXPECT_LE(body, 0.45);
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
