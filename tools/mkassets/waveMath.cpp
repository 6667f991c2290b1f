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
