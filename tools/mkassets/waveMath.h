// Sine and cosine from +, -, *, / and floor alone, so sounds and shapes built
// from them are bit-identical whatever the maths library.
#pragma once

constexpr double kPi = 3.14159265358979323846;

double waveSin(double x);
double waveCos(double x);
