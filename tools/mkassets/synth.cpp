// Oscillators, noise, filters and the finishing pass of the sound recipes.
#include "synth.h"

#include <cmath>
#include <string>

#include "failure.h"

// The clamps meet the curve without a step: at x = 3 it gives 3 * 36 / 108 = 1.
double softClip(double x) {
  if (x > 3) return 1;
  if (x < -3) return -1;
  return x * (27 + x * x) / (27 + 9 * x * x);
}

double alongCorners(const Corner* corners, int count, double t) {
  if (t <= corners[0].t) return corners[0].value;
  // The strict comparison sends a t that sits on a corner to the next segment with weight 0, so
  // two corners at the same time never divide by zero.
  for (int i = 1; i < count; ++i)
    if (t < corners[i].t) {
      const Corner &a = corners[i - 1], &b = corners[i];
      return lerp(a.value, b.value, (t - a.t) / (b.t - a.t));
    }
  return corners[count - 1].value;
}

void followLoudness(std::vector<double>& samples, int rate, const Corner* levelDb, int count) {
  // Half the window: at 16000 Hz it is 32 samples, so a full window spans 64, or 4 ms. Near the
  // ends the window is cut short and its mean is taken over what remains.
  const size_t half = size_t(rate / 500), n = samples.size();
  std::vector<double> power(n + 1, 0.0);  // running sums of the square
  for (size_t i = 0; i < n; ++i) power[i + 1] = power[i] + samples[i] * samples[i];
  std::vector<double> gain(n);
  for (size_t i = 0; i < n; ++i) {
    size_t a = i > half ? i - half : 0, b = i + half < n ? i + half : n;
    // The tiny addend keeps a silent window from dividing by zero.
    double rms = std::sqrt((power[b] - power[a]) / double(b - a)) + 1e-9;
    gain[i] = fromDecibels(alongCorners(levelDb, count, double(i) / rate)) / rms;
  }
  for (size_t i = 0; i < n; ++i) samples[i] *= gain[i];
}

double Noise::next() {
  // Unsigned wraparound is the modulus here. Only the top 24 bits are used, since the low bits of
  // such a generator repeat quickly.
  state = state * 1664525u + 1013904223u;
  return double(state >> 8) / double(1u << 23) - 1.0;
}

// Sets coefficients only and leaves the history alone, so barkVoice can retune on each sample
// without restarting the ring.
void Resonator::tune(double frequency, double q, int rate) {
  double w = 2 * kPi * frequency / rate;
  double alpha = waveSin(w) / (2 * q);
  double a0 = 1 + alpha;
  b0 = alpha / a0;
  b2 = -alpha / a0;
  a1 = -2 * waveCos(w) / a0;
  a2 = (1 - alpha) / a0;
}

double Resonator::process(double x) {
  double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

void LowPass::tune(double cutoff, int rate) {
  double w = 2 * kPi * cutoff / rate;
  // For a positive cutoff k stays between 0 and 1, so the output moves toward the input and never
  // overshoots it.
  k = w / (1 + w);
}

double LowPass::process(double x) {
  y += k * (x - y);
  return y;
}

void finishSound(Sound& sound, const char* name, double fadeInSeconds, double fadeOutSeconds,
                 double rms) {
  std::vector<double>& s = sound.samples;
  // A 30 Hz high-pass first: a lopsided waveform would leave an offset that
  // clicks where the next clip cuts in.
  const double keep = 1 - 2 * kPi * 30 / sound.rate;
  double lastIn = 0, lastOut = 0;
  for (double& v : s) {
    double out = v - lastIn + keep * lastOut;
    lastIn = v;
    v = lastOut = out;
  }
  // The fades follow the high-pass, so its output is what gets brought to zero at both ends. A
  // ramp of zero samples skips its loop and its division.
  size_t in = size_t(fadeInSeconds * sound.rate), out = size_t(fadeOutSeconds * sound.rate);
  for (size_t i = 0; i < in && i < s.size(); ++i)
    s[i] *= 0.5 - 0.5 * waveCos(kPi * double(i) / double(in));
  for (size_t i = 0; i < out && i < s.size(); ++i)
    s[s.size() - 1 - i] *= 0.5 - 0.5 * waveCos(kPi * double(i) / double(out));
  double power = 0, loudest = 0;
  for (double v : s) {
    power += v * v;
    loudest = std::fabs(v) > loudest ? std::fabs(v) : loudest;
  }
  // This also stops an empty clip before the division by its size.
  if (power <= 0) fail(std::string(name) + " is silent");
  double gain = rms / std::sqrt(power / double(s.size()));
  if (loudest * gain > kClipPeakCeiling)
    fail(std::string(name) + ": levelled to the clips' loudness its peak is " +
         std::to_string(loudest * gain) + ", above " + std::to_string(kClipPeakCeiling));
  for (double& v : s) v *= gain;
}

// Replaces the RMS level set by finishSound, which has to run first: it rejects silence, and a
// silent clip would divide by zero here.
void scaleToPeak(Sound& sound, double peak) {
  double loudest = 0;
  for (double v : sound.samples) loudest = std::fabs(v) > loudest ? std::fabs(v) : loudest;
  for (double& v : sound.samples) v *= peak / loudest;
}
