// Recipes of the four clips. Sizes keep each whole file inside its clip's
// capacity; finishSound levels all four to one loudness.
#include "sounds.h"

#include <cmath>

namespace {

// A band-limited buzz at phase (in turns) with harmonics up to the highest
// falling off as 1/k.
double harmonicBuzz(double phase, double frequency, int rate, int highest = 24) {
  double sum = 0;
  for (int k = 1; k * frequency < rate * 0.45 && k <= highest; ++k)
    sum += waveSin(2 * kPi * k * phase) / k;
  return sum;
}

// Sum of energies of samples [from, to) of a clip.
double energyOf(const std::vector<double>& v, size_t from = 0, size_t to = size_t(-1)) {
  double e = 0;
  for (size_t i = from; i < to && i < v.size(); ++i) e += v[i] * v[i];
  return e;
}

// Adds extra into out, scaled so that over [from, to) its energy is
// shareDb below out's: a layer mixed by how it measures, not by its gain.
void mixAtShare(std::vector<double>& out, const std::vector<double>& extra, double shareDb,
                size_t from, size_t to) {
  double gain =
      std::sqrt(energyOf(out, from, to) / energyOf(extra, from, to)) * fromDecibels(shareDb);
  for (size_t i = 0; i < out.size(); ++i) out[i] += extra[i] * gain;
}

// Adds a struck partial to out from sample first: up over strikeSeconds,
// then a ring falling decayDbPerMs.
void ringPartial(std::vector<double>& out, int rate, int first, double frequency, double amplitude,
                 double decayDbPerMs, double strikeSeconds = 0.0015) {
  if (frequency > rate * 0.45) return;
  const double ringing = fromDecibels(-decayDbPerMs * 1000.0 / rate);
  for (size_t i = size_t(first); i < out.size() && amplitude > 1e-5; ++i) {
    double t = double(i - size_t(first)) / rate;
    double strike = t < strikeSeconds ? t / strikeSeconds : 1;
    out[i] += waveSin(2 * kPi * frequency * t) * amplitude * strike;
    amplitude *= ringing;
  }
}

// A bark's loudness in dB below its peak: up within 3 ms, held near it to
// 35 ms (a vowel, not a pluck), 10 dB down by 60 ms, over by 120 ms.
constexpr Corner kBarkLevelDb[] = {{0, -30},    {0.003, 0},  {0.035, -0.5},
                                   {0.06, -10}, {0.09, -24}, {0.115, -44}};

// The bark's pitch: a leap from 440 to 580 Hz by 14 ms, held while the vowel
// lasts, then a fall to 380 Hz by 95 ms (forced out, then sagging). Low
// enough that the chest, 250 .. 600 Hz, carries its weight.
constexpr Corner kBarkPitch[] = {{0, 440}, {0.014, 580}, {0.04, 550}, {0.095, 380}, {0.124, 340}};

// How far the mouth is open, 0 .. 1: wide at once, closing from 40 ms.
double barkMouth(double t) { return t < 0.04 ? 1 : t > 0.11 ? 0 : 1 - (t - 0.04) / 0.07; }

// The voice of the bark: a rough buzz with a subharmonic growl, through a
// medium dog's formants (F1 near 550 .. 800 Hz, then 1.7, 2.9 and 4.2 kHz),
// the lower two sinking as the mouth closes.
std::vector<double> barkVoice(int n, int rate, Noise& noise) {
  Roughness rough{0.03, 0.2};
  Resonator f1, f2, f3, f4;
  std::vector<double> out;
  double phase = 0, half = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    double f0 = alongCorners(kBarkPitch, t) * rough.pitch;
    phase += f0 / rate;
    half += f0 / 2 / rate;
    if (half >= 1) half -= 1;
    if (phase >= 1) {
      phase -= 1;
      rough.newPeriod(noise);
    }
    double buzz = harmonicBuzz(phase, f0, rate) * rough.loudness;
    double growl = waveSin(2 * kPi * half) * 0.15;  // period doubling: a bark's rasp
    double open = barkMouth(t);
    f1.tune(lerp(550, 800, open), 2, rate);
    f2.tune(lerp(1500, 1800, open), 4, rate);
    f3.tune(2900, 5, rate);
    f4.tune(4200, 6, rate);
    out.push_back(buzz * 0.2 + growl + f1.process(buzz) * 0.6 + f2.process(buzz) * 1.0 +
                  f3.process(buzz) * 0.9 + f4.process(buzz) * 0.6);
  }
  return out;
}

// Breath on the bark's voice: noise peaked at 1.2 and 2.9 kHz, dulled above 4 kHz.
std::vector<double> barkBreath(int n, int rate, Noise& noise) {
  Resonator low, high;
  low.tune(1200, 2, rate);
  high.tune(2900, 2, rate);
  LowPass dullOne, dullTwo;
  dullOne.tune(4000, rate);
  dullTwo.tune(4000, rate);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    double rasp = noise.next();
    out.push_back(dullTwo.process(dullOne.process(low.process(rasp) + high.process(rasp) * 2)));
  }
  return out;
}

// The 7 ms burst of the mouth snapping open: noise peaked at 1.8 and 4.2 kHz.
std::vector<double> barkBurst(int n, int rate, Noise& noise) {
  Resonator low, high;
  low.tune(1800, 1.0, rate);
  high.tune(4200, 1.2, rate);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate, hiss = noise.next();
    double snap = t < 0.007 ? 1 - t / 0.007 : 0;
    out.push_back((low.process(hiss) + high.process(hiss)) * snap);
  }
  return out;
}

// The yelp's loudness: at its peak by 3 ms, 12 dB down by 45 ms and 60 dB
// by 60 ms, so a fight's yelps, 93 ms apart, leave a clear gap between them.
constexpr Corner kYelpLevelDb[] = {{0, -30}, {0.003, 0}, {0.012, -1}, {0.045, -12}, {0.06, -60}};

// The yelp's pitch: up from 1.3 to 2.0 kHz in 8 ms, down to 1.2 kHz by 45 ms.
constexpr Corner kYelpPitch[] = {{0, 1300}, {0.008, 2000}, {0.045, 1200}, {0.06, 1120}};

// The yelp's cry: the fundamental with its second and third harmonics at -6
// and -12 dB, every period 3% off in pitch, roughened by a 70 Hz flutter.
std::vector<double> yelpCry(int n, int rate, Noise& noise) {
  Roughness rough{0.03, 0.1};
  std::vector<double> out;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    phase += alongCorners(kYelpPitch, t) * rough.pitch / rate;
    if (phase >= 1) {
      phase -= 1;
      rough.newPeriod(noise);
    }
    double tone = waveSin(2 * kPi * phase) + 0.5 * waveSin(4 * kPi * phase) +
                  0.25 * waveSin(6 * kPi * phase) + 0.08 * waveSin(8 * kPi * phase);
    double flutter = 1 - 0.3 * (0.5 - 0.5 * waveCos(2 * kPi * 70 * (t - 0.003)));
    out.push_back(tone * rough.loudness * flutter * fromDecibels(alongCorners(kYelpLevelDb, t)));
  }
  return out;
}

// The yelp's breath: noise in 2.5 .. 5 kHz, strongest over the first 15 ms
// as the cry is forced out, then a rasp on the voice (-8 dB) down to its end.
std::vector<double> yelpBreath(int n, int rate, Noise& noise) {
  Resonator low, high;
  low.tune(3000, 2, rate);
  high.tune(4300, 2, rate);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate, hiss = noise.next();
    double share = t < 0.015 ? 1 : 0.4;
    out.push_back((low.process(hiss) + high.process(hiss)) * share *
                  fromDecibels(alongCorners(kYelpLevelDb, t)));
  }
  return out;
}

}  // namespace

// A bark is a rough, loud "woof": a burst of hiss as the mouth snaps open,
// a held vowel with its weight in the chest, then a fall in pitch as the
// mouth closes. 16 bits at 16 kHz is what fits its 4,000 bytes best: the
// whole 0.12 s bark and 8 kHz of band.
Sound makeBark() {
  Sound s;
  s.rate = 16000;
  s.bits = 16;
  const int n = 1978;  // 44 + 3956 bytes: 0.124 s
  Noise noise(0x5eed0001u);
  std::vector<double> voice = barkVoice(n, s.rate, noise);
  mixAtShare(voice, barkBreath(n, s.rate, noise), -4, 0, size_t(n));
  followLoudness(voice, s.rate, kBarkLevelDb);
  mixAtShare(voice, barkBurst(n, s.rate, noise), 1, 0, size_t(0.007 * s.rate));
  for (double v : voice) s.samples.push_back(softClip(0.6 * v));
  finishSound(s, "Bark.wav", 0.0003, 0.006);
  return s;
}

// A menu tick, 20 ms, like a small hard key snapping down: a 0.4 ms edge
// of noise above 1.5 kHz, then the key's modes rung by it: 2.2 kHz, the
// loudest, out in about 12 ms, 3.9 and 6.7 kHz sooner, and a 900 Hz knock
// of the key hitting its stop for body. Inharmonic rings and noise, no held
// tone, so it is a tick, not a beep; its peak is -9 dBFS, under the bark:
// it plays on every move.
Sound makeClick() {
  Sound s;
  s.rate = 44100;
  s.bits = 16;
  const int n = 882;  // 44 + 1764 bytes: 20 ms
  Noise noise(0x5eed0002u);
  LowPass below;
  below.tune(1500, s.rate);
  s.samples.assign(n, 0.0);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate, hiss = noise.next();
    hiss -= below.process(hiss);
    double edge = t < 0.0004 ? 1 - t / 0.0004 : 0;
    s.samples[size_t(i)] =
        hiss * (1.2 * edge + 0.25 * waveExp(-t / 0.0015));  // and the key's rattle
  }
  const double strike = 0.0002;
  ringPartial(s.samples, s.rate, 0, 900, 0.45, 3.5, strike);
  ringPartial(s.samples, s.rate, 0, 2200, 1.0, 4.5, strike);
  ringPartial(s.samples, s.rate, 0, 3900, 0.45, 7, strike);
  ringPartial(s.samples, s.rate, 0, 6700, 0.4, 8, strike);
  finishSound(s, "Click.wav", 0.00003, 0.004, kClipRms / 4);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-9));
  return s;
}

// The hurt yelp plays at every exchange of a fight, about every 93 ms, so
// it is one sharp cry of 60 ms that leaves a gap before the next: a quick
// rise from 1.3 to 2.0 kHz, a fall to 1.2 kHz, a rough harmonic voice with a
// breath of hiss at its onset. Its peak is -9 dBFS: it repeats all through a fight.
Sound makeYelp() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 1323;  // 44 + 2646 bytes: 60 ms
  Noise noise(0x5eed0003u);
  std::vector<double> cry = yelpCry(n, s.rate, noise);
  mixAtShare(cry, yelpBreath(n, s.rate, noise), -14, 0, size_t(0.015 * s.rate));
  s.samples = cry;
  finishSound(s, "Dogdie.wav", 0.0003, 0.003, kClipRms / 2);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-9));
  return s;
}

namespace {

// A glockenspiel bar's note: partials at 1, 2.76 and 5.4 times the
// fundamental, the upper ones softer and dying first, and a twin of the
// fundamental 0.15% sharp, whose slow beat gives a bell's shimmer.
void ringBar(std::vector<double>& out, int rate, double start, double frequency, double level,
             double decayDbPerMs) {
  const double partials[3] = {1.0, 2.76, 5.40};
  const double partialLevel[3] = {1.0, 0.25, 0.08};
  const double partialDecay[3] = {1.0, 2.5, 5.0};
  int first = int(start * rate);
  for (int p = 0; p < 3; ++p)
    ringPartial(out, rate, first, frequency * partials[p], level * partialLevel[p],
                decayDbPerMs * partialDecay[p]);
  ringPartial(out, rate, first, frequency * 1.0015, level * 0.3, decayDbPerMs);
}

}  // namespace

// A bell arpeggio, C6 E6 G6 C7 45 ms apart, each note left to ring, so it
// lands on the whole chord, topped by a sparkle of three quick glints two
// octaves up (C8 E8 G8). Everything dies away by itself, the upper partials
// first: a bright ring that is over in under half a second. Its peak is
// -6 dBFS, near the bark's.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 11025;  // 44 + 22050 bytes: 0.5 s
  const double notes[4] = {1046.50, 1318.51, 1567.98, 2093.00};
  const double level[4] = {0.5, 0.5, 0.55, 0.75};
  const double decayDbPerMs[4] = {0.09, 0.1, 0.11, 0.14};  // the higher, the sooner out
  s.samples.assign(n, 0.0);
  for (int k = 0; k < 4; ++k)
    ringBar(s.samples, s.rate, 0.045 * k, notes[k], level[k], decayDbPerMs[k]);
  for (int k = 0; k < 3; ++k)
    ringPartial(s.samples, s.rate, int((0.145 + 0.018 * k) * s.rate), notes[k] * 4, 0.2, 0.5);
  LowPass soften;
  soften.tune(7000, s.rate);
  for (double& v : s.samples) v = soften.process(v);
  finishSound(s, "stole.wav", 0.0005, 0.03, kClipRms / 2);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-6));
  return s;
}
