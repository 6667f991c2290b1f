// Recipes of the four clips. Sizes keep each whole file inside its clip's capacity.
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

// 0 .. 1 .. 0 over [0, 1]: a fast rise over `attack`, then a squared fall.
double burstEnvelope(double t, double attack) {
  if (t < attack) return t / attack;
  double u = (t - attack) / (1 - attack);
  return (1 - u) * (1 - u);
}

double wrap(double phase) { return phase - double(long(phase)); }

}  // namespace

Sound makeBark() {
  Sound s;
  s.rate = 11025;
  s.bits = 8;
  const int n = 3900;  // 44 + 3900 bytes
  const double length = 0.22;
  Noise noise(0x5eed0001u);
  Resonator f1, f2, f3;
  LowPass smooth;
  smooth.tune(3400, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double u = t / length;
    double source = 0;
    if (u < 1) {
      // Pitch leaps up at the onset and drops: the "wuff" of a bark.
      double f0 = u < 0.12 ? lerp(430, 640, u / 0.12) : lerp(640, 270, (u - 0.12) / 0.88);
      f0 *= 1 + 0.06 * noise.next();
      phase = wrap(phase + f0 / s.rate);
      double voice = harmonicBuzz(phase, f0, s.rate, 1);
      double rasp = noise.next() * lerp(0.9, 0.3, u);
      source = (voice * 0.7 + rasp) * burstEnvelope(u, 0.05);
    }
    // The mouth closes as the bark ends: the formants glide down.
    double v = u < 1 ? u : 1;
    f1.tune(lerp(950, 520, v), 5, s.rate);
    f2.tune(lerp(1700, 1150, v), 7, s.rate);
    f3.tune(2700, 9, s.rate);
    double voiced = f1.process(source) * 1.0 + f2.process(source) * 0.6 + f3.process(source) * 0.25;
    s.samples.push_back(softClip(3 * smooth.process(voiced)));
  }
  finishSound(s, 0.9, 0.002, 0.04);
  return s;
}

Sound makeClick() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 700;  // 44 + 1400 bytes
  Noise noise(0x5eed0002u);
  Resonator body;
  body.tune(2400, 4, s.rate);
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double tick = 1 - t / 0.012;
    tick = tick > 0 ? tick * tick * tick : 0;
    double thump = 1 - t / 0.03;
    thump = thump > 0 ? thump * thump : 0;
    double v = body.process(noise.next()) * tick * 1.5 + waveSin(2 * kPi * 1100 * t) * thump * 0.35;
    s.samples.push_back(v);
  }
  finishSound(s, 0.7, 0.0005, 0.008);
  return s;
}

Sound makeYelp() {
  Sound s;
  s.rate = 11025;
  s.bits = 16;
  const int n = 6600;  // 44 + 13200 bytes: 0.6 s
  const double length = 0.56;
  Noise noise(0x5eed0003u);
  Resonator f1, f2;
  f1.tune(1100, 3, s.rate);
  f2.tune(2300, 4, s.rate);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = double(i) / s.rate;
    double u = t / length;
    double v = 0;
    if (u < 1) {
      // Up fast to a peak, then a long sliding whine down.
      double f0 = u < 0.2 ? lerp(650, 1250, u / 0.2) : lerp(1250, 430, (u - 0.2) / 0.8);
      f0 *= 1 + 0.035 * waveSin(2 * kPi * 7.5 * t) + 0.01 * noise.next();
      phase = wrap(phase + f0 / s.rate);
      double voice = harmonicBuzz(phase, f0, s.rate, 2);
      double air = noise.next() * 0.15;
      double body = f1.process(voice + air) * 0.9 + f2.process(voice + air) * 0.5 + voice * 0.25;
      double envelope = u < 0.05 ? u / 0.05 : (u < 0.6 ? 1 : 1 - (u - 0.6) / 0.4);
      v = body * envelope;
    }
    s.samples.push_back(v);
  }
  finishSound(s, 0.85, 0.004, 0.05);
  return s;
}

Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 13200;  // 44 + 26400 bytes: 0.6 s
  // E6, G6, C7, E7: a bright major arpeggio going up.
  const double notes[4] = {1318.51, 1567.98, 2093.00, 2637.02};
  const double starts[4] = {0.0, 0.065, 0.13, 0.195};
  double amplitude[4] = {0, 0, 0, 0};
  const double decay[4] = {0.99965, 0.99965, 0.99970, 0.99982};  // per sample
  std::vector<double>& out = s.samples;
  out.assign(n, 0.0);
  for (int k = 0; k < 4; ++k) {
    int first = int(starts[k] * s.rate);
    amplitude[k] = 1;
    for (int i = first; i < n; ++i) {
      double t = double(i - first) / s.rate;
      double attack = t < 0.003 ? t / 0.003 : 1;
      double tone = waveSin(2 * kPi * notes[k] * t) + 0.3 * waveSin(2 * kPi * 2 * notes[k] * t) +
                    0.12 * waveSin(2 * kPi * 3.01 * notes[k] * t);
      out[i] += tone * amplitude[k] * attack * (k == 3 ? 1.0 : 0.8);
      amplitude[k] *= decay[k];
    }
  }
  finishSound(s, 0.8, 0.001, 0.08);
  return s;
}
