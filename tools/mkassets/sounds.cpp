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

// 0 .. 1 .. 0 over [0, 1]: a fast rise over `attack`, then a squared fall.
double burstEnvelope(double t, double attack) {
  if (t < attack) return t / attack;
  double u = (t - attack) / (1 - attack);
  return (1 - u) * (1 - u);
}

double wrap(double phase) { return phase - double(long(phase)); }

// 0 -> 1 -> 0 over [0, 1]: how far the mouth is open during a bark, snapping
// open in the first fifth and closing over the rest.
double mouthOpening(double u) {
  if (u < 0.2) return u / 0.2;
  return u < 1 ? 1 - (u - 0.2) / 0.8 : 0;
}

}  // namespace

// A bark is a burst of rough, breathy voice: it starts with a snap of noise,
// the pitch leaps up and falls, and the formants sweep up as the jaw drops and
// back down as it closes ("rrOWf"), all within a sixth of a second.
Sound makeBark() {
  Sound s;
  s.rate = 11025;
  s.bits = 16;
  const int n = 1975;  // 44 + 3950 bytes: 0.18 s
  const double length = 0.165;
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
      double f0 = u < 0.1 ? lerp(420, 660, u / 0.1) : lerp(660, 300, (u - 0.1) / 0.9);
      phase += f0 * (1 + jitter) / s.rate;
      if (phase >= 1) {
        // Each period a little off in pitch, every second one weaker: a rough throat.
        phase -= 1;
        jitter = 0.06 * noise.next();
        ++period;
      }
      double voice = harmonicBuzz(phase, f0, s.rate, 1) * (period % 2 ? 1.0 : 0.65);
      double breath = noise.next() * lerp(1.1, 0.5, u);
      double snap = t < 0.008 ? noise.next() * 2.0 * (1 - t / 0.008) : 0;
      source = (voice * 0.55 + breath) * burstEnvelope(u, 0.025) + snap;
    }
    double open = mouthOpening(u);
    f1.tune(lerp(480, 1050, open), 4, s.rate);
    f2.tune(lerp(1250, 1850, open), 6, s.rate);
    f3.tune(2700, 8, s.rate);
    f4.tune(3600, 10, s.rate);
    double voiced = f1.process(source) + f2.process(source) * 0.7 + f3.process(source) * 0.35 +
                    f4.process(source) * 0.15;
    s.samples.push_back(softClip(2.5 * smooth.process(voiced)));
  }
  finishSound(s, "Bark.wav", 0.001, 0.02);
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
  finishSound(s, "Click.wav", 0.0005, 0.008);
  return s;
}

// The hurt yelp plays at every exchange a fight costs, so it is short: a yip
// up to a peak and a quick whine down.
Sound makeYelp() {
  Sound s;
  s.rate = 11025;
  s.bits = 16;
  const int n = 4410;  // 44 + 8820 bytes: 0.4 s
  const double length = 0.38;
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
      double f0 = u < 0.18 ? lerp(650, 1200, u / 0.18) : lerp(1200, 480, (u - 0.18) / 0.82);
      f0 *= 1 + 0.035 * waveSin(2 * kPi * 7.5 * t) + 0.01 * noise.next();
      phase = wrap(phase + f0 / s.rate);
      double voice = harmonicBuzz(phase, f0, s.rate, 2);
      double air = noise.next() * 0.15;
      double body = f1.process(voice + air) * 0.9 + f2.process(voice + air) * 0.5 + voice * 0.25;
      double envelope = u < 0.05 ? u / 0.05 : (u < 0.5 ? 1 : 1 - (u - 0.5) / 0.5);
      v = body * envelope;
    }
    s.samples.push_back(v);
  }
  finishSound(s, "Dogdie.wav", 0.004, 0.03);
  return s;
}

// A soft bell arpeggio, C5 E5 G5 C6: round tones (the fundamental with a
// little octave), gentle onsets and a low-pass over all, so nothing is shrill.
Sound makeJingle() {
  Sound s;
  s.rate = 22050;
  s.bits = 16;
  const int n = 13200;  // 44 + 26400 bytes: 0.6 s
  const double notes[4] = {523.25, 659.26, 783.99, 1046.50};
  const double starts[4] = {0.0, 0.07, 0.14, 0.21};
  const double decay[4] = {0.99975, 0.99975, 0.99978, 0.99986};  // per sample
  const double level[4] = {0.7, 0.7, 0.8, 1.0};
  std::vector<double>& out = s.samples;
  out.assign(n, 0.0);
  for (int k = 0; k < 4; ++k) {
    int first = int(starts[k] * s.rate);
    double amplitude = level[k];
    for (int i = first; i < n; ++i) {
      double t = double(i - first) / s.rate;
      double attack = t < 0.006 ? t / 0.006 : 1;
      double tone = waveSin(2 * kPi * notes[k] * t) + 0.15 * waveSin(2 * kPi * 2 * notes[k] * t);
      out[i] += tone * amplitude * attack;
      amplitude *= decay[k];
    }
  }
  LowPass soften;
  soften.tune(2500, s.rate);
  for (double& v : out) v = soften.process(v);
  finishSound(s, "stole.wav", 0.001, 0.08);
  return s;
}
