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

// A bark's loudness in dB below its peak: at the top within 3 ms, held to
// 14 ms, then sinking by about 10 dB in the next 45 ms and faster after, so
// it is over by 120 ms, as recorded barks are.
double barkLevelDb(double t) {
  if (t < 0.003) return -30 * (1 - t / 0.003);
  if (t < 0.014) return 0;
  if (t < 0.06) return -10 * (t - 0.014) / 0.046;
  return -10 - 30 * (t - 0.06) / 0.06;
}

// The bark's pitch: from 480 Hz a leap to 760 Hz in 12 ms, then a fall to 360 Hz.
double barkPitch(double t) {
  if (t < 0.012) return lerp(480, 760, t / 0.012);
  return lerp(760, 360, t > 0.11 ? 1 : (t - 0.012) / 0.098);
}

// How far the mouth is open, 0 .. 1: wide at once, closing from 30 ms.
double barkMouth(double t) { return t < 0.03 ? 1 : t > 0.11 ? 0 : 1 - (t - 0.03) / 0.08; }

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
  Resonator f1, f2, f3, f4, hiss, breathBand;
  hiss.tune(3200, 1.2, s.rate);
  breathBand.tune(2400, 0.9, s.rate);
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
    f1.tune(lerp(550, 950, open), 3, s.rate);
    f2.tune(lerp(1400, 1900, open), 5, s.rate);
    f3.tune(2900, 6, s.rate);
    f4.tune(4100, 6, s.rate);
    double voiced = f1.process(voice) + f2.process(voice) * 0.8 + f3.process(voice) * 0.5 +
                    f4.process(voice) * 0.3;
    double onset = t < 0.02 ? 1 - t / 0.02 : 0;
    double breath = breathBand.process(noise.next()) * (0.5 + 0.4 * (1 - open)) +
                    hiss.process(noise.next()) * 2.2 * onset;
    s.samples.push_back(softClip(1.6 * (voiced + breath) * level));
  }
  finishSound(s, "Bark.wav", 0.0005, 0.006);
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
  Resonator whimper;
  whimper.tune(1800, 1.2, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double v = 0;
    if (t < length) {
      double f0 = t < 0.02   ? lerp(700, 1350, t / 0.02)
                  : t < 0.08 ? lerp(1350, 800, (t - 0.02) / 0.06)
                             : lerp(800, 620, (t - 0.08) / (length - 0.08));
      f0 *= 1 + 0.02 * waveSin(2 * kPi * 11 * t) + (t < 0.09 ? 0.01 : 0.04) * noise.next();
      phase = wrap(phase + f0 / s.rate);
      double voice = harmonicBuzz(phase, f0, s.rate, 2);
      double burst = t < 0.015 ? rasp.process(noise.next()) * 2.0 * (1 - t / 0.015) : 0;
      double body = f1.process(voice) * 1.0 + f2.process(voice) * 0.7 + voice * 0.25;
      // The whine after the yip is a strained, breathy voice, not a whistle.
      double breath = whimper.process(noise.next()) * (t < 0.09 ? 0.15 : 0.9);
      v = (body + breath) * yelpEnvelope(t, length) + burst;
    }
    s.samples.push_back(softClip(0.7 * v));
  }
  finishSound(s, "Dogdie.wav", 0.001, 0.02);
  return s;
}

// A bell arpeggio, C6 E6 G6 C7, quick enough to end on its top note within a
// third of a second. Each note has a bell's partials (1, 2.76 and 5.4 times
// the fundamental, the upper ones dying first) and a hard strike; the top
// note rings on and dies away by itself over a third of a second.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 10584;  // 44 + 21168 bytes: 0.48 s
  const double notes[4] = {1046.50, 1318.51, 1567.98, 2093.00};
  const double starts[4] = {0.0, 0.045, 0.09, 0.135};
  const double level[4] = {0.6, 0.65, 0.7, 1.0};
  const double partials[3] = {1.0, 2.76, 5.40};
  const double partialLevel[3] = {1.0, 0.28, 0.1};
  const double partialDecay[3] = {0.99978, 0.9992, 0.9985};  // per sample
  const double topNoteDecay[3] = {0.99955, 0.9989, 0.998};   // about 40 dB in 0.34 s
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
