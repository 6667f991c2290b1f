// Recipes of the four clips. Sizes keep each whole file inside its clip's
// capacity; finishSound levels all four to one loudness.
#include "sounds.h"

namespace {

// A band-limited buzz at phase (in turns) with harmonics falling off as 1/k^tilt.
double harmonicBuzz(double phase, double frequency, int rate, double tilt) {
  double sum = 0;
  for (int k = 1; k * frequency < rate * 0.45 && k <= 24; ++k) {
    double fall = 1.0 / k;
    if (tilt > 1) fall /= k;
    sum += fall * waveSin(2 * kPi * k * phase);
  }
  return sum;
}

double wrap(double phase) { return phase - double(long(phase)); }

// 0 -> 1 -> 0 over [0, 1]: how far the mouth is open during a bark, snapping
// open in the first fifth and closing over the rest.
double mouthOpening(double u) {
  if (u < 0.2) return u / 0.2;
  return u < 1 ? 1 - (u - 0.2) / 0.8 : 0;
}

// The bark's loudness: up over the first 27 ms as the jaw drops, then
// sinking to half (-6 dB) by 90 ms and to nothing as the mouth closes.
double barkEnvelope(double t, double length) {
  const double rise = 0.027, half = 0.09;
  if (t < rise) return 0.5 - 0.5 * waveCos(kPi * t / rise);
  if (t < half) return 1 - 0.5 * (t - rise) / (half - rise);
  double u = (t - half) / (length - half);
  return u < 1 ? 0.5 * (1 - u) * (1 - u) : 0;
}

// The yelp's loudness: a hard start, one whole yip that dips out at 85 to
// 93 ms (where the next exchange of a fight cuts in), then a short whine.
double yelpEnvelope(double t, double length) {
  if (t < 0.006) return t / 0.006;
  if (t < 0.075) return 1;
  if (t < 0.088) return 1 - 0.85 * (t - 0.075) / 0.013;
  if (t < 0.1) return 0.15 + 0.55 * (t - 0.088) / 0.012;
  return 0.7 * (1 - (t - 0.1) / (length - 0.1));
}

}  // namespace

// A bark is one voiced "arf": the jaw drops over the first 27 ms, the voice
// then sinks by half over the next 60 ms with its pitch leaping up and falling, and the formants
// sweep up as the mouth opens and down as it closes. Only a little breath
// rides on the voice, so it sounds barked rather than huffed.
Sound makeBark() {
  Sound s;
  s.rate = 11025;
  s.bits = 16;
  const int n = 1975;  // 44 + 3950 bytes: 0.18 s
  const double length = 0.17;
  Noise noise(0x5eed0001u);
  Resonator f1, f2, f3, f4;
  LowPass smooth;
  smooth.tune(4200, s.rate);
  double phase = 0, jitter = 0;
  int period = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double u = t / length;
    double source = 0;
    if (u < 1) {
      double f0 =
          t < 0.03 ? lerp(380, 620, t / 0.03) : lerp(620, 330, (t - 0.03) / (length - 0.03));
      phase += f0 * (1 + jitter) / s.rate;
      if (phase >= 1) {
        // Each period a little off in pitch, every second one weaker: a rough throat.
        phase -= 1;
        jitter = 0.04 * noise.next();
        ++period;
      }
      double voice = harmonicBuzz(phase, f0, s.rate, 1) * (period % 2 ? 1.0 : 0.8);
      double breath = noise.next() * 0.25;
      source = (voice + breath) * barkEnvelope(t, length);
    }
    double open = mouthOpening(u);
    f1.tune(lerp(500, 1000, open), 4, s.rate);
    f2.tune(lerp(1300, 1800, open), 6, s.rate);
    f3.tune(2700, 8, s.rate);
    f4.tune(3600, 10, s.rate);
    double voiced = f1.process(source) + f2.process(source) * 0.7 + f3.process(source) * 0.35 +
                    f4.process(source) * 0.15;
    s.samples.push_back(softClip(2.0 * smooth.process(voiced)));
  }
  finishSound(s, "Bark.wav", 0.002, 0.02);
  return s;
}

// A menu tick: a bright chirp sweeping down from 5 kHz in 4 ms over a noise
// tick, then a short wooden knock, so it has an edge at its first sample.
Sound makeClick() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 480;  // 44 + 960 bytes: 22 ms
  Noise noise(0x5eed0002u);
  Resonator body, knock;
  body.tune(3200, 3, s.rate);
  knock.tune(900, 6, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double chirpLevel = t < 0.004 ? 1 - t / 0.004 : 0;
    phase = wrap(phase + lerp(5000, 1500, t < 0.004 ? t / 0.004 : 1) / s.rate);
    double tick = 1 - t / 0.006;
    tick = tick > 0 ? tick * tick : 0;
    double thump = 1 - t / 0.022;
    thump = thump > 0 ? thump * thump : 0;
    double v = waveSin(2 * kPi * phase) * chirpLevel * 0.5 +
               body.process(noise.next()) * tick * 0.9 + knock.process(noise.next()) * thump * 2.4;
    s.samples.push_back(v);
  }
  finishSound(s, "Click.wav", 0.0002, 0.008);
  return s;
}

// The hurt yelp plays at every exchange a fight costs and the next one cuts it
// off about 93 ms later, so its first 90 ms are one whole "yip" by themselves:
// a rasp of noise, a leap up in 20 ms, a fall to about 800 Hz by 80 ms and a
// dip in level; a short whine follows when nothing cuts it. Two formants
// over a softer buzz keep it a voice rather than a saw.
Sound makeYelp() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 4630;  // 44 + 9260 bytes: 0.21 s
  const double length = 0.2;
  Noise noise(0x5eed0003u);
  Resonator f1, f2, rasp;
  f1.tune(1200, 6, s.rate);
  f2.tune(2800, 7, s.rate);
  rasp.tune(2500, 1.5, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double v = 0;
    if (t < length) {
      double f0 = t < 0.02   ? lerp(700, 1350, t / 0.02)
                  : t < 0.08 ? lerp(1350, 800, (t - 0.02) / 0.06)
                             : lerp(800, 620, (t - 0.08) / (length - 0.08));
      f0 *= 1 + 0.02 * waveSin(2 * kPi * 11 * t) + 0.01 * noise.next();
      phase = wrap(phase + f0 / s.rate);
      double voice = harmonicBuzz(phase, f0, s.rate, 2);
      double burst = t < 0.015 ? rasp.process(noise.next()) * 2.0 * (1 - t / 0.015) : 0;
      double body = f1.process(voice) * 1.0 + f2.process(voice) * 0.7 + voice * 0.25;
      v = body * yelpEnvelope(t, length) + burst;
    }
    s.samples.push_back(softClip(0.7 * v));
  }
  finishSound(s, "Dogdie.wav", 0.001, 0.02);
  return s;
}

// A bell arpeggio, C6 E6 G6 C7, quick enough to end on its top note within a
// third of a second. Each note has a bell's partials (1, 2.76 and 5.4 times
// the fundamental, the upper ones dying first) and a hard strike.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 6840;  // 44 + 13680 bytes: 0.31 s
  const double notes[4] = {1046.50, 1318.51, 1567.98, 2093.00};
  const double starts[4] = {0.0, 0.045, 0.09, 0.135};
  const double level[4] = {0.6, 0.65, 0.7, 1.0};
  const double partials[3] = {1.0, 2.76, 5.40};
  const double partialLevel[3] = {1.0, 0.28, 0.1};
  const double partialDecay[3] = {0.99978, 0.9992, 0.9985};  // per sample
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
        amplitude *= partialDecay[p];
      }
    }
  }
  LowPass soften;
  soften.tune(7000, s.rate);
  for (double& v : out) v = soften.process(v);
  finishSound(s, "stole.wav", 0.0005, 0.03);
  return s;
}
