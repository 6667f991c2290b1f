// Recipes of the four clips. Sizes keep each whole file inside its clip's
// capacity; finishSound levels all four to one loudness.
#include "sounds.h"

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

double wrap(double phase) { return phase - double(long(phase)); }

// A bark's loudness in dB below its peak: up within 3 ms, held (even
// swelling by 1.5 dB) to 40 ms (a voice, not a pluck's steady fall), then 10 dB down
// by 60 ms and sinking faster after, so it is over by 120 ms.
double barkLevelDb(double t) {
  if (t < 0.003) return -30 * (1 - t / 0.003);
  if (t < 0.04) return 1.5 * (t - 0.003) / 0.037;
  if (t < 0.06) return 1.5 - 11.5 * (t - 0.04) / 0.02;
  return -10 - 30 * (t - 0.06) / 0.05;
}

// The bark's pitch: a rise from 560 to 780 Hz over 20 ms, then a fall to 450 Hz by 100 ms.
double barkPitch(double t) {
  if (t < 0.02) return lerp(640, 780, t / 0.02);
  return lerp(780, 450, t > 0.1 ? 1 : (t - 0.02) / 0.08);
}

// How far the mouth is open, 0 .. 1: wide at once, closing from 30 ms.
double barkMouth(double t) { return t < 0.03 ? 1 : t > 0.11 ? 0 : 1 - (t - 0.03) / 0.08; }

// The yelp's pitch: a rise from 1.2 to 1.7 kHz over the first 8 ms, then a
// fall (by an even ratio each millisecond) to 1.0 kHz by 45 ms, going on down
// through the fade.
double yelpPitch(double t) {
  if (t < 0.008) return lerp(1200, 1700, t / 0.008);
  return 1700 * waveExp((t - 0.008) / 0.037 * -0.530628);  // -ln(1700 / 1000)
}

}  // namespace

// A bark is a rough, loud "wuf": a burst of hiss as the mouth snaps open,
// then a harsh voice whose pitch leaps and falls through formants that sink
// as the mouth closes. Every period is a little off in pitch and every other
// one weaker, and a share of breath rides on the voice all through: barks
// are noisy, their energy reaching well above 2 kHz. 16 bits at 16 kHz is
// what fits its 4,000 bytes best: the whole 0.12 s bark and 8 kHz of band.
Sound makeBark() {
  Sound s;
  s.rate = 16000;
  s.bits = 16;
  const int n = 1978;  // 44 + 3956 bytes: 0.124 s
  Noise noise(0x5eed0001u);
  Resonator f1, f2, f3, f4, hiss, breathLow, breathHigh;
  hiss.tune(3200, 1.2, s.rate);
  breathLow.tune(1200, 2, s.rate);
  breathHigh.tune(2600, 2, s.rate);
  LowPass dullOne, dullTwo;  // the breath: 12 dB an octave down above 4 kHz
  dullOne.tune(4000, s.rate);
  dullTwo.tune(4000, s.rate);
  double phase = 0, jitter = 0;
  int period = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double level = fromDecibels(barkLevelDb(t));
    double f0 = barkPitch(t) * (1 + jitter);
    phase += f0 / s.rate;
    if (phase >= 1) {
      phase -= 1;
      jitter = 0.07 * noise.next();
      ++period;
    }
    double voice = harmonicBuzz(phase, f0, s.rate, 1) * (period % 2 ? 1.0 : 0.8);
    double open = barkMouth(t);
    f1.tune(lerp(800, 1200, open), 3, s.rate);
    f2.tune(lerp(2200, 2600, open), 5, s.rate);
    f3.tune(3400, 6, s.rate);
    f4.tune(4600, 6, s.rate);
    double voiced = f1.process(voice) + f2.process(voice) * 0.8 + f3.process(voice) * 0.5 +
                    f4.process(voice) * 0.3;
    double onset = t < 0.02 ? 1 - t / 0.02 : 0;
    double rasp = noise.next();
    double breath =
        (breathLow.process(rasp) + breathHigh.process(rasp) * 2.4) * (0.5 + 0.4 * (1 - open)) * 2 +
        hiss.process(noise.next()) * 2.2 * onset;
    breath = dullTwo.process(dullOne.process(breath));
    s.samples.push_back(softClip(1.6 * (voiced + breath) * level));
  }
  finishSound(s, "Bark.wav", 0.0005, 0.006);
  return s;
}

// A menu tick, 8 ms: a 1 ms burst of noise band-passed to 2 .. 6 kHz, which
// rings two small resonances at 2.4 and 5.1 kHz out in about 4 ms, like a
// plastic key; no tone, so it is heard as a tick, not a beep. Its peak is
// -14 dBFS, well under the bark and the jingle: it plays on every move.
Sound makeClick() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 176;  // 44 + 352 bytes: 8 ms
  Noise noise(0x5eed0002u);
  LowPass below, above;
  below.tune(2000, s.rate);
  above.tune(6000, s.rate);
  Resonator low, high;
  low.tune(2400, 8, s.rate);
  high.tune(5100, 12, s.rate);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double hiss = noise.next();
    hiss = above.process(hiss - below.process(hiss));
    double burst = t < 0.001 ? hiss * (1 - t / 0.001) : 0;
    s.samples.push_back(burst + low.process(burst) * 2.5 + high.process(burst) * 2);
  }
  finishSound(s, "Click.wav", 0.00005, 0.002, kClipRms / 4);  // then levelled by its peak
  scaleToPeak(s, fromDecibels(-14));
  return s;
}

// The hurt yelp plays at every exchange a fight costs, about every 93 ms,
// and the next one cuts it off, so it is one short "yip" of 55 ms with a gap
// of silence before the next: a longer, clean glide joined up into a siren.
// A rise from 1.2 to 1.7 kHz over 8 ms and a fall to 1.0 kHz by 45 ms, a
// sawtooth's first eight harmonics through formants at 1.5 and 3.2 kHz; a
// strained voice is rough, so a share of noise rides on every harmonic
// (noise through narrow bands at the harmonics) and a 95 Hz wobble shakes
// its loudness; a 10 ms fade at the end. Levelled 4 dB below the other clips:
// it repeats all through a fight.
Sound makeYelp() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 1213;  // 44 + 2426 bytes: 55 ms
  Noise noise(0x5eed0003u);
  Resonator f1, f2;
  f1.tune(1500, 2, s.rate);
  f2.tune(3200, 4, s.rate);
  Resonator rough[4];
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double f0 = yelpPitch(t);
    phase = wrap(phase + f0 / s.rate);
    double voice = harmonicBuzz(phase, f0, s.rate, 1, 8);
    double grit = 0;
    for (int k = 0; k < 4; ++k) {
      rough[k].tune(f0 * (k + 1), 6, s.rate);
      grit += rough[k].process(noise.next()) * 6 / (k + 1);
    }
    double wobble = 1 + 0.3 * waveSin(2 * kPi * 95 * t);
    double breath = noise.next() * 0.22;
    double body =
        (f1.process(voice + grit) * 0.8 + f2.process(voice + grit) * 1.0 + voice * 0.1 + breath) *
        wobble;
    double level = t < 0.045 ? 1.3 - 0.5 * t / 0.045 : 0.8;
    s.samples.push_back(softClip(0.7 * body * level));
  }
  finishSound(s, "Dogdie.wav", 0.0005, 0.010, kClipRms * 0.631);  // -20 dBFS
  return s;
}

// A bell arpeggio, C6 E6 G6 C7, quick enough to end on its top note within a
// third of a second. Each note has a bell's partials (1, 2.76 and 5.4 times
// the fundamental, the upper ones dying first) and a hard strike; the top
// note rings on and dies away by itself in 0.3 s.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 9592;  // 44 + 19184 bytes: 0.435 s
  const double notes[4] = {1046.50, 1318.51, 1567.98, 2093.00};
  const double starts[4] = {0.0, 0.045, 0.09, 0.135};
  const double level[4] = {0.6, 0.65, 0.7, 1.0};
  const double partials[3] = {1.0, 2.76, 5.40};
  const double partialLevel[3] = {1.0, 0.28, 0.1};
  const double partialDecay[3] = {0.99978, 0.9992, 0.9985};  // per sample
  const double topNoteDecay[3] = {0.99935, 0.9986, 0.9975};  // about 40 dB in 0.3 s
  std::vector<double>& out = s.samples;
  out.assign(n, 0.0);
  for (int k = 0; k < 4; ++k) {
    int first = int(starts[k] * s.rate);
    // Each note is damped when the next one strikes, except the last.
    int last = k < 3 ? int(starts[k + 1] * s.rate) + 220 : n;
    for (int p = 0; p < 3; ++p) {
      double f = notes[k] * partials[p];
      if (f > s.rate * 0.45) continue;
      double amplitude = level[k] * partialLevel[p];
      for (int i = first; i < n && i < last; ++i) {
        double t = double(i - first) / s.rate;
        double strike = t < 0.002 ? t / 0.002 : 1;
        double damp = i > last - 220 ? double(last - i) / 220 : 1;
        out[i] += waveSin(2 * kPi * f * t) * amplitude * strike * damp;
        amplitude *= k < 3 ? partialDecay[p] : topNoteDecay[p];
      }
    }
  }
  LowPass soften;
  soften.tune(7000, s.rate);
  for (double& v : out) v = soften.process(v);
  finishSound(s, "stole.wav", 0.0005, 0.03);
  return s;
}
