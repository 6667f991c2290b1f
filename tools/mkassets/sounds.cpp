// Recipes of the four clips. Sizes keep each whole file inside its clip's
// capacity; finishSound levels all four to one loudness.
#include "sounds.h"

#include <cmath>

namespace {

// A band-limited buzz at phase (in turns) with harmonics up to the highest
// falling off as 1/k^tilt.
double harmonicBuzz(double phase, double frequency, int rate, double tilt, int highest = 24) {
  double sum = 0;
  for (int k = 1; k * frequency < rate * 0.45 && k <= highest; ++k) {
    double fall = 1.0 / k;
    if (tilt > 1) fall /= k;
    sum += fall * waveSin(2 * kPi * k * phase);
  }
  return sum;
}

// A bark's loudness in dB below its peak: up within 2 ms, a short hold to
// 25 ms, 10 dB down by 60 ms and sinking faster after, over by 120 ms.
constexpr Corner kBarkLevelDb[] = {{0, -30},    {0.002, 0},  {0.025, -1.5},
                                   {0.06, -13}, {0.09, -26}, {0.115, -44}};

// The bark's pitch: a leap from 550 to 750 Hz by 18 ms, then a fall to 500 Hz
// by 90 ms (a bark's voice breaks upward as it is forced out, then sags).
constexpr Corner kBarkPitch[] = {{0, 550}, {0.018, 750}, {0.09, 500}, {0.124, 440}};

// How far the mouth is open, 0 .. 1: wide at once, closing from 30 ms.
double barkMouth(double t) { return t < 0.03 ? 1 : t > 0.11 ? 0 : 1 - (t - 0.03) / 0.08; }

// The yelp's loudness: at its peak by 2.5 ms, then falling 16 dB by 70 ms (the
// 10 ms fade of finishSound follows), so it reads as one cry dying away.
constexpr Corner kYelpLevelDb[] = {{0, -24}, {0.0025, 0}, {0.01, -3}, {0.07, -16}};

// The yelp's pitch: a leap from 1.4 to 1.9 kHz in 10 ms, then a fall to
// 1.0 kHz by 70 ms, the hurt cry's whine down.
constexpr Corner kYelpPitch[] = {{0, 1400}, {0.010, 1900}, {0.03, 1450}, {0.07, 1000}, {0.08, 930}};

// Sum of energies of a clip's samples.
double energyOf(const std::vector<double>& v) {
  double e = 0;
  for (double x : v) e += x * x;
  return e;
}

}  // namespace

// A bark is a rough, loud "wuf": a burst of hiss as the mouth snaps open,
// then a harsh voice whose pitch leaps and falls through formants that sink
// as the mouth closes. Every period is a little off in pitch and loudness,
// and breath rides on the voice all through: barks are noisy, their energy
// reaching well above 2 kHz. 16 bits at 16 kHz is what fits its 4,000 bytes
// best: the whole 0.12 s bark and 8 kHz of band.
Sound makeBark() {
  Sound s;
  s.rate = 16000;
  s.bits = 16;
  const int n = 1978;  // 44 + 3956 bytes: 0.124 s
  Noise noise(0x5eed0001u);
  Roughness rough{0.025, 0.18};
  Resonator f1, f2, f3, f4, burstLow, burstHigh, breathLow, breathHigh;
  burstLow.tune(1800, 1.0, s.rate);
  burstHigh.tune(4200, 1.2, s.rate);
  breathLow.tune(1200, 2, s.rate);
  breathHigh.tune(2600, 2, s.rate);
  LowPass dullOne, dullTwo;  // the breath: 12 dB an octave down above 4 kHz
  dullOne.tune(4000, s.rate);
  dullTwo.tune(4000, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double level = fromDecibels(alongCorners(kBarkLevelDb, t));
    double f0 = alongCorners(kBarkPitch, t) * rough.pitch;
    phase += f0 / s.rate;
    if (phase >= 1) {
      phase -= 1;
      rough.newPeriod(noise);
    }
    double voice = harmonicBuzz(phase, f0, s.rate, 1) * rough.loudness;
    double open = barkMouth(t);
    f1.tune(lerp(800, 1200, open), 3, s.rate);
    f2.tune(lerp(2200, 2600, open), 5, s.rate);
    f3.tune(3400, 6, s.rate);
    f4.tune(4600, 6, s.rate);
    double voiced = f1.process(voice) + f2.process(voice) * 0.8 + f3.process(voice) * 0.5 +
                    f4.process(voice) * 0.3;
    // The 8 ms burst of the mouth snapping open, broad from 1 to 6 kHz.
    double snap = t < 0.008 ? 1 - t / 0.008 : 0;
    double hiss = noise.next();
    double burst = (burstLow.process(hiss) + burstHigh.process(hiss)) * 3.8 * snap;
    double rasp = noise.next();
    double breath =
        (breathLow.process(rasp) + breathHigh.process(rasp) * 2.4) * (0.5 + 0.4 * (1 - open)) * 2;
    breath = dullTwo.process(dullOne.process(breath));
    s.samples.push_back(softClip(1.6 * (voiced + breath + burst) * level));
  }
  finishSound(s, "Bark.wav", 0.0003, 0.006);
  return s;
}

// A menu tick, 12 ms, like a small plastic key: a sharp edge of noise
// (0.6 ms, above 1.5 kHz) that rings three inharmonic resonances of the key
// (1.9, 3.4 and 6.1 kHz) out in about 5 ms, over a soft 1.1 kHz knock that
// gives it body. Mostly noise and short rings, no tone, so it is a tick,
// not a beep. Its peak is -12 dBFS, well under the bark and the jingle: it
// plays on every move.
Sound makeClick() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 265;  // 44 + 530 bytes: 12 ms
  Noise noise(0x5eed0002u);
  LowPass below;
  below.tune(1500, s.rate);
  Resonator knock, low, mid, high;
  knock.tune(1100, 4, s.rate);
  low.tune(1900, 12, s.rate);
  mid.tune(3400, 16, s.rate);
  high.tune(6100, 20, s.rate);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double hiss = noise.next();
    hiss -= below.process(hiss);
    double edge = t < 0.0006 ? hiss * (1 - t / 0.0006) : 0;
    double tail = hiss * 0.05 * waveExp(-t / 0.0015);  // the key's own rattle
    double strike = edge + tail;
    s.samples.push_back(strike * 1.4 + knock.process(strike) * 1.2 + low.process(strike) * 2.2 +
                        mid.process(strike) * 2 + high.process(strike) * 1.6);
  }
  finishSound(s, "Click.wav", 0.00005, 0.003, kClipRms / 4);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-12));
  return s;
}

// The hurt yelp plays at every exchange a fight costs, about every 93 ms,
// and the next one cuts it off, so it is one cry of 80 ms that dies away
// before the next: loudest by 4 ms, 15 dB down by 70 ms, a 10 ms fade. The
// pitch leaps from 1.4 to 1.9 kHz in 10 ms and falls to 1.0 kHz; the voice
// is a buzz through a small dog's formants (1.0, 2.3, 3.7 and 5.0 kHz),
// each period a little off in pitch and loudness, with breath (noise in
// 2 .. 5 kHz, a tenth of its energy). Levelled 4 dB below the other clips:
// it repeats all through a fight.
Sound makeYelp() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 1764;  // 44 + 3528 bytes: 80 ms
  Noise noise(0x5eed0003u);
  Roughness rough{0.015, 0.12};
  Resonator f1, f2, f3, f4, breathBand, breathEdge;
  f1.tune(1000, 3, s.rate);
  f2.tune(2300, 4, s.rate);
  f3.tune(3700, 5, s.rate);
  f4.tune(5000, 6, s.rate);
  breathBand.tune(3200, 1.1, s.rate);
  breathEdge.tune(3200, 1.1, s.rate);
  std::vector<double> voice, breath;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double f0 = alongCorners(kYelpPitch, t) * rough.pitch;
    phase += f0 / s.rate;
    if (phase >= 1) {
      phase -= 1;
      rough.newPeriod(noise);
    }
    double buzz = harmonicBuzz(phase, f0, s.rate, 1, 8) * rough.loudness;
    double voiced = f1.process(buzz) * 0.7 + f2.process(buzz) + f3.process(buzz) * 0.6 +
                    f4.process(buzz) * 0.3 + buzz * 0.15;
    voice.push_back(voiced);
    breath.push_back(breathEdge.process(breathBand.process(noise.next())) *
                     fromDecibels(alongCorners(kYelpLevelDb, t)));
  }
  followLoudness(voice, s.rate, kYelpLevelDb);
  // Breath a tenth of the energy: 0.1 / 0.9 of the voice's.
  double breathGain = std::sqrt(energyOf(voice) / energyOf(breath) / 9);
  for (int i = 0; i < n; ++i)
    s.samples.push_back(softClip(0.3 * (voice[i] + breath[i] * breathGain)));
  finishSound(s, "Dogdie.wav", 0.0005, 0.010, kClipRms * 0.631);  // -20 dBFS
  return s;
}

// A bell arpeggio, C6 E6 G6 C7, quick enough to end on its top note within a
// seventh of a second. Each note has a glockenspiel bar's partials (1, 2.76
// and 5.4 times the fundamental, the upper ones dying first, kept soft so it
// is bright, not shrill) and a hard strike; a note is damped over about
// 40 ms once the next one strikes. The top note rings on for 0.46 s, about
// 12 dB down 120 ms after its strike and 45 dB by the end: it dies away by
// itself. Its peak is -6 dBFS, near the bark's.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 13230;  // 44 + 26460 bytes: 0.6 s
  const double notes[4] = {1046.50, 1318.51, 1567.98, 2093.00};
  const double starts[4] = {0.0, 0.045, 0.09, 0.135};
  const double level[4] = {0.6, 0.65, 0.7, 1.0};
  const double partials[3] = {1.0, 2.76, 5.40};
  const double partialLevel[3] = {1.0, 0.22, 0.07};
  const double decayDbPerMs[3] = {0.1, 0.25, 0.5};
  const double dampDbPerMs = 1.0;  // once the next note strikes: 40 dB in 40 ms
  std::vector<double>& out = s.samples;
  out.assign(n, 0.0);
  for (int k = 0; k < 4; ++k) {
    int first = int(starts[k] * s.rate);
    int damped = k < 3 ? int(starts[k + 1] * s.rate) : n;
    for (int p = 0; p < 3; ++p) {
      double f = notes[k] * partials[p];
      if (f > s.rate * 0.45) continue;
      double amplitude = level[k] * partialLevel[p];
      const double ringing = fromDecibels(-decayDbPerMs[p] * 1000.0 / s.rate);
      const double stopping = fromDecibels(-(decayDbPerMs[p] + dampDbPerMs) * 1000.0 / s.rate);
      for (int i = first; i < n && amplitude > 1e-5; ++i) {
        double t = double(i - first) / s.rate;
        double strike = t < 0.002 ? t / 0.002 : 1;
        out[i] += waveSin(2 * kPi * f * t) * amplitude * strike;
        amplitude *= i < damped ? ringing : stopping;
      }
    }
  }
  LowPass soften;
  soften.tune(7000, s.rate);
  for (double& v : out) v = soften.process(v);
  finishSound(s, "stole.wav", 0.0005, 0.03, kClipRms / 2);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-6));
  return s;
}
