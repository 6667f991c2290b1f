// Building blocks of the synthesized sounds. Only +, -, *, / and floor on
// doubles (no library transcendental functions), so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "waveMath.h"

// Fixed-seed white noise in [-1, 1).
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double next();
};

// Two-pole band-pass with unit gain at its centre, for formants and tones.
struct Resonator {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void tune(double frequency, double q, int rate);
  double process(double x);
};

// One-pole low-pass smoothing.
struct LowPass {
  double k = 1, y = 0;
  void tune(double cutoff, int rate);
  double process(double x);
};

// A clip being made: mono samples in [-1, 1] at a rate, stored with 8 or 16 bits.
struct Sound {
  int rate = 11025;
  int bits = 8;
  std::vector<double> samples;
};

// Clips are levelled to this RMS over their whole length (-16 dBFS), so they
// play equally loud (the yelp, repeated all through a fight, 4 dB lower; the
// click and the jingle are then set by their peaks); 0.8414 is -1.5 dBFS, the
// highest a peak may reach.
constexpr double kClipRms = 0.158489;
constexpr double kClipPeakCeiling = 0.8414;

// Fades both ends to silence with half-cosine ramps, so playback starts and
// stops without a click, then scales the clip to kClipRms. Fails loudly when
// that puts a peak above kClipPeakCeiling: the recipe needs a smaller crest.
// A clip heard over and over can take a lower rms.
void finishSound(Sound& sound, const char* name, double fadeInSeconds, double fadeOutSeconds,
                 double rms = kClipRms);

// Scales a finished clip so its loudest sample is peak (a short tick that
// would be too loud at the others' RMS).
void scaleToPeak(Sound& sound, double peak);

// Gentle saturation (a rational tanh), for a denser, louder clip without hard clipping.
double softClip(double x);

// Linear interpolation between a and b for t in [0, 1].
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A corner of a piecewise-linear curve: value at time t (seconds).
struct Corner {
  double t, value;
};

// The curve through corners (in time order) at t, held flat past both ends:
// envelopes in dB and pitch contours drawn as a few points.
double alongCorners(const Corner* corners, int count, double t);
template <int N>
double alongCorners(const Corner (&corners)[N], double t) {
  return alongCorners(corners, N, t);
}

// Rescales a clip so its RMS over a centred 4 ms window follows the curve
// levelDb (0 dB is an RMS of 1): an envelope that holds whatever the
// formants do to the loudness as the pitch moves through them.
void followLoudness(std::vector<double>& samples, int rate, const Corner* levelDb, int count);
template <int N>
void followLoudness(std::vector<double>& samples, int rate, const Corner (&levelDb)[N]) {
  followLoudness(samples, rate, levelDb, N);
}

// Per-period roughness of a voice: each new period gets a little of its own
// pitch and loudness, the jitter and shimmer that make a voice sound alive.
struct Roughness {
  double pitchShare, loudnessShare;
  double pitch = 1, loudness = 1;
  void newPeriod(Noise& noise) {
    pitch = 1 + pitchShare * noise.next();
    loudness = 1 + loudnessShare * noise.next();
  }
};
