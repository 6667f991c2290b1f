// Range reduction and an odd Taylor polynomial, accurate to about 1e-7.
#include "waveMath.h"

#include <cmath>

double waveSin(double x) {
  double turns = std::floor(x / (2 * kPi) + 0.5);
  double r = x - turns * 2 * kPi;
  if (r > kPi / 2) r = kPi - r;
  if (r < -kPi / 2) r = -kPi - r;
  double r2 = r * r;
  return r *
         (1 -
          r2 / 6 * (1 - r2 / 20 * (1 - r2 / 42 * (1 - r2 / 72 * (1 - r2 / 110 * (1 - r2 / 156))))));
}

double waveCos(double x) { return waveSin(x + kPi / 2); }

double waveExp(double x) {
  // Halve until small, sum the series, then square back up.
  int halvings = 0;
  while (x > 0.5 || x < -0.5) {
    x /= 2;
    ++halvings;
  }
  double sum = 1, term = 1;
  for (int k = 1; k < 12; ++k) {
    term *= x / k;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

double fromDecibels(double db) { return waveExp(db * 0.11512925464970229); }
