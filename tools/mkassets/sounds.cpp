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

// A pulse once a period, at its start (phase 0, where the folds snap shut):
// noise multiplied by it is breath in the voice, not a hiss beside it.
double glottalPulse(double phase) {
  double d = phase < 0.5 ? phase : 1 - phase;
  return d < 0.2 ? 0.5 + 0.5 * waveCos(2 * kPi * d / 0.4) : 0;
}

// Noise dulled by two one-pole low-passes at cutoff, and thinned below
// floor: breath, not rumble.
struct DullNoise {
  LowPass one, two, under;
  DullNoise(double cutoff, int rate, double floor = 0) {
    one.tune(cutoff, rate);
    two.tune(cutoff, rate);
    under.tune(floor > 0 ? floor : 1, rate);
  }
  double next(Noise& noise) {
    double dull = two.process(one.process(noise.next()));
    return dull - under.process(dull);
  }
};

// A bark's loudness in dB below its peak: up to it by 10 ms as the chest
// pushes, 6 dB down at 45 ms, 30 dB at 100 ms: a swell and a fall, no plateau.
constexpr Corner kBarkLevelDb[] = {{0, -18},    {0.004, -7}, {0.010, 0}, {0.025, -3},
                                   {0.045, -7}, {0.07, -17}, {0.1, -32}, {0.115, -44}};

// The bark's pitch: forced up from 480 to 620 Hz by 15 ms, then sagging to
// 380 Hz as the breath runs out.
constexpr Corner kBarkPitch[] = {{0, 480}, {0.015, 620}, {0.05, 520}, {0.095, 380}, {0.124, 360}};

// How far the mouth is open, 0 .. 1: wide at once, closing from 40 ms.
double barkMouth(double t) { return t < 0.04 ? 1 : t > 0.11 ? 0 : 1 - (t - 0.04) / 0.07; }

// The voice of the bark: a rough buzz with a subharmonic growl, breath
// pulsed with each period (noise under 3.5 kHz), through a medium dog's
// formants, the strongest at 1.0 .. 1.5 kHz, the lower two sinking as the
// mouth closes.
std::vector<double> barkVoice(int n, int rate, Noise& noise) {
  Roughness rough{0.03, 0.2};
  Resonator f1, f2, f3;
  DullNoise breath(3500, rate);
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
    double source = harmonicBuzz(phase, f0, rate, 6) * rough.loudness +
                    breath.next(noise) * glottalPulse(phase) * 6;
    double growl = waveSin(2 * kPi * half) * 0.1;  // period doubling: a bark's rasp
    double open = barkMouth(t);
    f1.tune(lerp(500, 650, open), 2, rate);
    f2.tune(lerp(1050, 1300, open), 3, rate);
    f3.tune(2500, 4, rate);
    out.push_back(source * 0.15 + growl + f1.process(source) * 0.5 + f2.process(source) * 1.2 +
                  f3.process(source) * 0.8);
  }
  return out;
}

// The yelp's loudness: a thump at once, the cry swelling from 6 ms to its
// peak at 12 ms, 10 dB down at 35 ms and silent by 55 ms, so a fight's
// yelps, 93 ms apart, leave a clear gap between them.
constexpr Corner kYelpLevelDb[] = {{0, -30},     {0.006, -14}, {0.012, 0},  {0.022, -2},
                                   {0.035, -10}, {0.048, -24}, {0.055, -60}};

// The yelp's pitch: up from 1.1 to 1.4 kHz by 15 ms, then down to 0.8 kHz:
// a cry squeezed out, then breaking.
constexpr Corner kYelpPitch[] = {{0, 1100}, {0.006, 1100}, {0.015, 1400}, {0.055, 800}};

// The yelp's cry: three harmonics every period 4% off in pitch, a 40 Hz
// roughness of the loudness, breath pulsed with each period, a formant at
// 2.6 kHz, and all of it dulled above 3.5 kHz.
std::vector<double> yelpCry(int n, int rate, Noise& noise) {
  Roughness rough{0.04, 0.15};
  DullNoise breath(3000, rate, 900);
  Resonator formant;
  formant.tune(2600, 3, rate);
  LowPass dull;
  dull.tune(3500, rate);
  std::vector<double> out;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    double f0 = alongCorners(kYelpPitch, t) * rough.pitch;
    phase += f0 / rate;
    if (phase >= 1) {
      phase -= 1;
      rough.newPeriod(noise);
    }
    double rasp = 1 - 0.35 * (0.5 - 0.5 * waveCos(2 * kPi * 40 * t));
    double source = harmonicBuzz(phase, f0, rate, 3) * rough.loudness * rasp +
                    breath.next(noise) * (0.3 + glottalPulse(phase)) * 9;
    double cry = source + formant.process(source) * 0.6;
    out.push_back(dull.process(cry));
  }
  return out;
}

// The thump the yelp opens with, 0 .. 6 ms: a knock of noise in 300 .. 1500 Hz.
std::vector<double> yelpThump(int n, int rate, Noise& noise) {
  DullNoise under(1500, rate);
  Resonator body;
  body.tune(700, 0.8, rate);
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / rate;
    double knock = t < 0.006 ? 1 - t / 0.006 : 0;
    out.push_back(body.process(under.next(noise)) * knock);
  }
  return out;
}

}  // namespace

// A bark is a rough, loud "woof": a voice pushed up from the chest, swelling
// to its peak by 10 ms and falling away, its breath pulsed inside the voice.
// 16 bits at 16 kHz is what fits its 4,000 bytes best: the whole 0.12 s
// bark and 8 kHz of band.
Sound makeBark() {
  Sound s;
  s.rate = 16000;
  s.bits = 16;
  const int n = 1978;  // 44 + 3956 bytes: 0.124 s
  Noise noise(0x5eed0001u);
  std::vector<double> voice = barkVoice(n, s.rate, noise);
  followLoudness(voice, s.rate, kBarkLevelDb);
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
// it is one short cry, silent by 55 ms: a thump of breath, then a rough
// yip that rises to 1.4 kHz and breaks down to 0.8 kHz. Its peak is
// -12 dBFS: it repeats all through a fight.
Sound makeYelp() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 1323;  // 44 + 2646 bytes: 60 ms
  Noise noise(0x5eed0003u);
  std::vector<double> cry = yelpCry(n, s.rate, noise);
  followLoudness(cry, s.rate, kYelpLevelDb);
  mixAtShare(cry, yelpThump(n, s.rate, noise), 10, 0, size_t(0.006 * s.rate));
  s.samples = cry;
  finishSound(s, "Dogdie.wav", 0.0003, 0.003, kClipRms / 2);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-12));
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
